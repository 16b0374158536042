#include "scene/CameraEffects.h"

#include <cmath>

#include "effects/Effectswendie.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Shapes.h"

using host::vec3;
using host::vec4;
using Clip = host::TransformClip;
using host::Ease;

namespace scene {

namespace {

constexpr float kPi = 3.14159265f;

// The camera culls layer 10 beyond 15 units: the layer of the effects that live
// close to the lens, so that none of them is ever drawn far off.
constexpr int kNearLensLayer = 10;

// Streaks come from far ahead and pass the lens this often.
constexpr float kStreakPeriod = 0.4f;
constexpr float kStreakFar = 14, kStreakNear = 1;
constexpr int kStreakGroups = 3, kStreaksPerGroup = 8;

// A group's rush toward the lens, started `phase` (0..1) of the way along:
// the groups pass in turn, so that streaks are always on their way.
Clip rush(float phase) {
    Clip c;
    c.loop = true;
    auto at = [](float u) { return vec3(0, 0, kStreakFar + (kStreakNear - kStreakFar) * u); };
    const float arrive = (1 - phase) * kStreakPeriod;
    c.position = {{0, at(phase), Ease::Linear}, {arrive, at(1), Ease::Linear}};
    // Back to the far end at once, then on to where the loop began.
    if (phase > 0) c.position.push_back({arrive + 0.0001f, at(0), Ease::Linear});
    c.position.push_back({kStreakPeriod, at(phase), Ease::Linear});
    return c;
}

} // namespace

host::GameObject& buildFlightStreaks(host::Scene& s, host::GameObject& lens) {
    host::GameObject& root = s.createObject("EffctsFly", &lens);
    const host::MeshPtr streak = art::cachedMesh("flightStreak", [] { return art::box(vec3(0.06f, 0.06f, 3.2f)); });
    for (int g = 0; g < kStreakGroups; ++g) {
        host::GameObject& group = s.createObject("streaks", &root);
        auto& anim = group.addComponent<host::Animator>();
        anim.clips["rush"] = rush(static_cast<float>(g) / kStreakGroups);
        anim.play("rush");
        for (int i = 0; i < kStreaksPerGroup; ++i) {
            // Around the view but not across its lower middle, where the runner is.
            const int k = i * kStreakGroups + g;
            const float a = (-45 + 270.0f * static_cast<float>(k) / (kStreakGroups * kStreaksPerGroup - 1)) * kPi / 180;
            const float r = 2.6f + 0.5f * static_cast<float>((i + g) % 3);
            host::GameObject& line = s.createObject("streak", &group);
            line.layer = kNearLensLayer;
            line.transform().setLocalPosition(vec3(std::cos(a) * r, std::sin(a) * r, 0.8f * static_cast<float>(i % 3)));
            line.addComponent<host::MeshRenderer>(streak, vec4(1, 1, 1, 0.5f));
        }
    }
    root.setActive(false);
    return root;
}

host::Template burstTemplate() {
    return host::Template([](host::Scene& s) -> host::GameObject& {
        host::GameObject& root = s.createObject("Effects");
        root.addComponent<Effectswendie>();
        host::GameObject& core = s.createObject("core", &root);
        core.layer = kNearLensLayer;
        core.addComponent<host::MeshRenderer>(art::cachedMesh("burstCore", [] { return art::sphere(0.45f, 10, 6); }),
                                              vec4(1, 0.95f, 0.7f, 0.75f));
        const host::MeshPtr ray = art::cachedMesh("burstRay", [] { return art::box(vec3(1.1f, 0.09f, 0.09f)); });
        constexpr int kRays = 10;
        for (int i = 0; i < kRays; ++i) {
            // Lying along its way out, in the plane of the view.
            const host::quat along = host::eulerToQuat(vec3(0, 0, 360.0f * static_cast<float>(i) / kRays + 9));
            const vec3 out = along * vec3(1, 0, 0);
            host::GameObject& piece = s.createObject("ray", &root);
            piece.layer = kNearLensLayer;
            piece.transform().setLocalRotation(along);
            auto& anim = piece.addComponent<host::Animator>();
            Clip fly;
            fly.position = {{0, out * 0.3f}, {Effectswendie::lifetime, out * 2.2f, Ease::Out}};
            anim.clips["burst"] = fly;
            anim.play("burst");
            piece.addComponent<host::MeshRenderer>(ray, vec4(1, 0.85f, 0.35f, 0.85f));
        }
        return root;
    });
}

} // namespace scene
