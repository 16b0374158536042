// The lens rises over the pursuer running close behind the runner, so that
// its line of sight to the runner's feet passes over every drawn point of the
// pursuer, and settles back once the pursuer has fallen back.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "cameras/RunnerFigure.h"
#include "cameras/LensOverPursuer.h"
#include "cameras/folow.h"
#include "chaser/emty.h"
#include "platform/render/Camera.h"
#include "scene/CameraRigContent.h"

namespace {

using host::vec3;

// An eye 4 behind and 6 above the runner's feet, as in a run.
const vec3 kEye(0, 5.8f, -4), kFeet(0, -0.2f, 0);
constexpr float kWidth = 0.9f, kClear = 0.15f;

struct PointCase {
    const char* what;
    vec3 point;
    bool inTheWay;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }

class SightLine : public testing::TestWithParam<PointCase> {};

// Lifted by what it needs, the eye sees the feet over the point with the
// clearance to spare, and needs nothing more.
TEST_P(SightLine, TheLiftIsWhatClearsThePoint) {
    const PointCase c = GetParam();
    const float lift = LensOverPursuer::needed(kEye, kFeet, c.point, kWidth, kClear);
    if (!c.inTheWay) {
        EXPECT_EQ(lift, 0);
        return;
    }
    ASSERT_GT(lift, 0);
    const vec3 eye = kEye + vec3(0, lift, 0);
    const float k = (c.point.z - eye.z) / (kFeet.z - eye.z);
    EXPECT_NEAR(eye.y + (kFeet.y - eye.y) * k, c.point.y + kClear, 1e-3f) << "the line passes just over the point";
    EXPECT_NEAR(LensOverPursuer::needed(eye, kFeet, c.point, kWidth, kClear), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SightLine,
    testing::Values(PointCase{"a head close behind the runner", vec3(0, 2.4f, -1.8f), true},
                    PointCase{"a hand reaching at the runner's back", vec3(0, 1.2f, -0.4f), true},
                    PointCase{"a head off the line but within the width", vec3(0.6f, 2.4f, -1.8f), true},
                    PointCase{"a head well under the line", vec3(0, 0.5f, -1.8f), false},
                    PointCase{"a head behind the eye", vec3(0, 2.4f, -5), false},
                    PointCase{"a head beyond the runner", vec3(0, 2.4f, 1), false},
                    PointCase{"a head a lane to the side", vec3(2.5f, 2.4f, -1.8f), false}),
    [](const auto& info) { return std::to_string(info.index); });

class Lift : public CameraRig {
protected:
    LensOverPursuer& lens() { return *host::Camera::main()->gameObject().getComponent<LensOverPursuer>(); }
};

// The pursuer held close behind a still runner lifts the lens until the
// runner's feet show over it; sent back, the lens settles at its own pace.
TEST_F(Lift, RisesOverTheClosePursuerAndSettlesOnceItFallsBack) {
    holdRunnerAt(vec3(0, 0.8f, 30));
    point().isfolowsoll = false;
    // Where the start move leaves the lens in a run.
    host::Camera::main()->transform().setLocalPosition(scene::kLensOffset);
    folow::distance = emty::backDistance;
    frames(60);
    EXPECT_EQ(lens().lift(), 0) << "nothing in the way";

    folow::distance = 2;
    if (emty::emtyplayer->con) emty::emtyplayer->con->setActive(true);
    frames(60);
    EXPECT_GT(lens().lift(), 0.3f);
    const vec3 eye = host::Camera::main()->transform().position();
    const vec3 feet = runnerFigureCentre(runner()) - vec3(0, 1, lens().strideBack);
    EXPECT_LT(lens().neededOverPursuer(eye, feet), 1e-3f) << "the runner's feet show over the pursuer";

    folow::distance = emty::backDistance;
    float last = lens().lift(), fastest = 0;
    for (int i = 0; i < 120 && lens().lift() > 0; ++i) {
        frames(1);
        fastest = std::max(fastest, last - lens().lift());
        last = lens().lift();
    }
    EXPECT_EQ(lens().lift(), 0);
    EXPECT_LE(fastest, lens().settleRate * kDt + 1e-4f) << "no drop of the view";

    // The shop's orthographic view never lifts.
    folow::distance = 2;
    body().ShowShop3D();
    frames(5);
    EXPECT_EQ(lens().lift(), 0);
    body().HideShop3D();
    Perencamera::isfolowwenstartnew = false;
}

// Looking only at the meshes whose boxes come near the line of sight gives
// what every point of the pursuer gives, wherever the eye is.
TEST_F(Lift, SkipsOnlyTheMeshesThatAreNotInTheWay) {
    holdRunnerAt(vec3(0, 0.8f, 30));
    folow::distance = 1.8f;
    emty::emtyplayer->con->setActive(true);
    frames(60);
    const vec3 feet = runnerFigureCentre(runner()) - vec3(0, 1, lens().strideBack);
    auto everyPoint = [&](const vec3& eye) {
        float most = 0;
        for (host::MeshRenderer* r : emty::emtyplayer->gameObject().getComponentsInChildren<host::MeshRenderer>()) {
            if (!r->enabled() || !r->mesh || r->mesh->seeThrough()) continue;
            const host::mat4 m = r->transform().drawnLocalToWorld();
            for (const host::Vertex& v : r->mesh->vertices)
                most = std::max(most, LensOverPursuer::needed(eye, feet, vec3(m * host::vec4(v.position, 1)), lens().width,
                                                              lens().clearance));
        }
        return most;
    };
    float inTheWay = 0;
    for (float back : {3.0f, 4.0f, 5.0f, 8.0f, -2.0f})
        for (float up : {4.0f, 6.0f, 9.0f})
            for (float x : {0.0f, 0.7f, -1.5f, 3.0f}) {
                const vec3 eye = feet + vec3(x, up, -back);
                const float want = everyPoint(eye);
                inTheWay = std::max(inTheWay, want);
                EXPECT_NEAR(lens().neededOverPursuer(eye, feet), want, 1e-4f) << back << " back, " << up << " up, " << x << " aside";
            }
    EXPECT_GT(inTheWay, 1) << "some of the eyes look over the pursuer";
    Perencamera::isfolowwenstartnew = false;
}

} // namespace
