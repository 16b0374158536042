#pragma once
namespace host { class Scene; }

namespace scene {

/// The advertising package's components and probes; after the interface,
/// whose flow they talk to.
void buildAdverts(host::Scene& s);

} // namespace scene
