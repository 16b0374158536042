// The lens keeps the runner's figure in the lower half wherever the follow
// and the look-at target put the camera body: on the ground it leaves the
// body's aim alone; high in a flight, where the look-at target stops at y 7,
// it tilts up enough to keep the runner below the middle of the picture.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "cameras/RunnerFigure.h"
#include "cameras/LensFraming.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "scene/CameraRigContent.h"

namespace {

using host::vec3;

struct FramingCase {
    const char* what;
    float y;
    bool jetpack, longFlight;
    bool tilted;  // the body's aim alone would not do
};

void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.what; }

class Framing : public CameraRig, public testing::WithParamInterface<FramingCase> {};

TEST_P(Framing, KeepsTheRunnersFigureInTheLowerHalf) {
    const FramingCase c = GetParam();
    SCOPED_TRACE(c.what);
    // As in a run, once the start is over: the follow alone moves the camera
    // point (the end of the loading screen switches its clips on).
    frames(330);
    point().gameObject().getComponent<host::Animator>()->setEnabled(false);
    holdRunnerAt(vec3(0, c.y, 30));
    Manageritem::baycoin = c.jetpack;
    Manageritem::baylongcoin = c.longFlight;
    point().height = c.y > 5 ? 2 : 3;
    LensFraming* lens = host::Camera::main()->gameObject().getComponent<LensFraming>();
    ASSERT_TRUE(lens);
    // Where the lens rides in a run, once the start move has raised it.
    lens->transform().setLocalPosition(scene::kLensOffset);
    for (int frame = 0; frame < 300; ++frame) {
        frames(1);
        const float v = host::Camera::main()->worldToViewportPoint(runnerFigureCentre(runner())).y;
        if (frame > 30) {
            ASSERT_GE(v, lens->hardLowest - 1e-3f) << "frame " << frame;
            ASSERT_LE(v, lens->hardHighest + 1e-3f) << "frame " << frame;
        }
    }
    const float v = host::Camera::main()->worldToViewportPoint(runnerFigureCentre(runner())).y;
    EXPECT_GE(v, lens->lowest - 0.01f);
    EXPECT_LE(v, lens->highest + 0.01f);
    EXPECT_EQ(lens->tilt() > 1, c.tilted) << "tilt " << lens->tilt();
}

INSTANTIATE_TEST_SUITE_P(CameraRig, Framing,
                         testing::Values(FramingCase{"running", 0.8f, false, false, false},
                                         FramingCase{"on a train roof", 4.1f, false, false, false},
                                         FramingCase{"jetpack", 9, true, false, true},
                                         FramingCase{"long flight", 14.9f, false, true, true}));

} // namespace
