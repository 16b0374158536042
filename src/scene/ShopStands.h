#pragma once
namespace host { class GameObject; class Scene; }

namespace scene {

/// The character and board shop's previews, made as the camera body's first
/// two children ("characterselecshow", "charactershowvan"), so that the lens,
/// made next, is the body's third: the shop takes its camera from there. Each
/// holds its models on turning stands, kept in front of the lens once
/// `followLens` has named it.
void buildShopStands(host::Scene& s, host::GameObject& body);
void followLens(host::GameObject& body, host::GameObject& lens);

} // namespace scene
