/*
 * Checks how a Rigidbody falls, rests, is pushed, teleported, eased for drawing and switched off
 * and on, under a fixed physics step of 0.02 s. Each test builds a PhysicsFixture of its own and
 * sets gravity before it adds bodies, then drives time with steps(), which counts physics steps,
 * or with engine.frame(), whose frame time need not match a step. Positions are written and read
 * through the transform and velocities through the body, so the tests also pin down how the two
 * agree between steps. Expected values are worked out from the step: gravity of -40 adds -0.8 to
 * the vertical speed in each one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using namespace host;

TEST(PhysicsBody, CapsuleFallsOntoGroundAndRestsStill) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    // The box is 1 high, so a centre half a unit below kGroundTop puts its upper face exactly
    // there.
    f.box("ground", {0, kGroundTop - 0.5f, 0}, {10, 1, 1000});
    GameObject& p = f.runner({0, 3, 0});
    auto& rb = *p.getComponent<Rigidbody>();
    // Falling the 2.2 units to the resting height takes about 0.33 s, some 17 steps, so after 100
    // the landing is over and the range measured below is that of the resting body alone.
    f.steps(100);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200; ++i) {
        f.steps(1);
        lo = std::min(lo, p.transform().position().y);
        hi = std::max(hi, p.transform().position().y);
        // Compared exactly, not within a tolerance: a contact that leaked even a tiny sideways
        // speed would slowly carry a resting runner out of its lane.
        ASSERT_EQ(rb.velocity().x, 0.0f) << "no sideways drift at step " << i;
        ASSERT_EQ(rb.velocity().z, 0.0f);
    }
    EXPECT_NEAR(lo, 0.8f, 0.01f);
    EXPECT_LT(hi - lo, 1e-4f) << "resting body jitters";
    EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
    EXPECT_EQ(p.transform().position().x, 0.0f);
    EXPECT_EQ(p.transform().rotation(), quat(1, 0, 0, 0)) << "rotation is frozen";
}

TEST(PhysicsBody, SetVelocityReadsBackUnchangedUntilTheNextStep) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    GameObject& p = f.runner({0, 10, 0});
    auto& rb = *p.getComponent<Rigidbody>();
    f.steps(3);
    // Binary floats hold these three values exactly, so the read-back can be compared for
    // equality.
    const vec3 v{20, 15.25f, -0.125f};
    rb.setVelocity(v);
    EXPECT_EQ(rb.velocity(), v);
    rb.setVelocity({0, rb.velocity().y, 0});  // the runner's "keep vy" pattern
    EXPECT_EQ(rb.velocity(), vec3(0, 15.25f, 0));
    f.steps(1);
    // The step starts from the speed that was set and adds its share of gravity: 15.25 - 0.8 =
    // 14.45.
    EXPECT_FLOAT_EQ(rb.velocity().y, 15.25f - 40 * 0.02f);
}

TEST(PhysicsBody, WorldGravityChangeReachesBodiesAlreadyFalling) {
    PhysicsFixture f;
    setGravity({0, -9.8f, 0});
    GameObject& a = f.runner({0, 100, 0});
    // The second argument leaves gravity off for this one, which makes it the control beside the
    // falling body.
    GameObject& b = f.runner({5, 100, 0}, false);
    f.steps(10);
    auto& ra = *a.getComponent<Rigidbody>();
    auto& rbb = *b.getComponent<Rigidbody>();
    // Ten steps are 0.2 s, so the speed is -9.8 * 0.2 = -1.96.
    EXPECT_NEAR(ra.velocity().y, -9.8f * 0.2f, 1e-4f);
    EXPECT_EQ(rbb.velocity().y, 0.0f) << "gravity off: no fall";
    EXPECT_EQ(b.transform().position().y, 100.0f);

    setGravity({0, -40, 0});
    EXPECT_EQ(gravity(), vec3(0, -40, 0));
    const float before = ra.velocity().y;
    f.steps(1);
    // Only the change over one step is compared, as the speed gained under the old gravity stays
    // in the body.
    EXPECT_NEAR(ra.velocity().y - before, -40 * 0.02f, 1e-4f);

    // Turning gravity off keeps the current velocity and stops the acceleration.
    ra.setUseGravity(false);
    const float vy = ra.velocity().y;
    f.steps(5);
    EXPECT_FLOAT_EQ(ra.velocity().y, vy);
    // This body has hung motionless for 16 steps by now; switching its gravity on has to set it
    // moving at the very next step.
    rbb.setUseGravity(true);
    f.steps(1);
    EXPECT_NEAR(rbb.velocity().y, -0.8f, 1e-4f);
}

TEST(PhysicsBody, MassZeroIsKeptPositiveAndStillFalls) {
    PhysicsFixture f;
    setGravity({0, -10, 0});
    GameObject& p = f.runner({0, 50, 0});
    auto& rb = *p.getComponent<Rigidbody>();
    rb.setMass(0);
    // The exact substitute for zero is left open; it only has to be positive, since a force is
    // divided by the mass to get an acceleration.
    EXPECT_GT(rb.mass(), 0.0f);
    f.steps(10);
    // Gravity accelerates every mass alike, so whatever mass was put in, ten steps at -10 give -10
    // * 0.2 = -2.
    EXPECT_NEAR(rb.velocity().y, -2, 1e-3f);
    rb.setMass(1);
    EXPECT_EQ(rb.mass(), 1.0f);
}

TEST(PhysicsBody, PushesForceOverOneStepAndImpulseAsMomentum) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& a = f.runner({0, 0, 0});
    GameObject& b = f.runner({10, 0, 0});
    auto& ra = *a.getComponent<Rigidbody>();
    auto& rbb = *b.getComponent<Rigidbody>();
    rbb.setMass(2);
    // A plain force acts for the length of one step: 500 * 0.02 s on a mass of 1 gives a speed of
    // 10. An impulse has no time in it: 8 on a mass of 2 gives 4.
    ra.addForce({0, 500, 500});
    rbb.addForce({0, 0, 8}, ForceMode::Impulse);
    EXPECT_EQ(ra.velocity(), vec3(0)) << "applied at the next step";
    f.steps(1);
    EXPECT_NEAR(ra.velocity().y, 10, 1e-4f);
    EXPECT_NEAR(ra.velocity().z, 10, 1e-4f);
    EXPECT_NEAR(rbb.velocity().z, 4, 1e-4f);
    // With gravity at zero a second step changes the speed only if the force was kept, which would
    // make it 20.
    f.steps(1);
    EXPECT_NEAR(ra.velocity().z, 10, 1e-4f) << "one-off";
}

TEST(PhysicsBody, TeleportTakesTheNewPlaceAndKeepsVelocity) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 5, 0});
    auto& rb = *p.getComponent<Rigidbody>();
    rb.setVelocity({1, 0, 0});
    f.steps(1);
    // The step before had already carried x to 0.02. The teleport puts it back to 0, so the 0.02
    // expected after the next step is counted from the new place; 0.04 would mean the old position
    // survived.
    p.transform().setPosition({0, 5, 100});
    EXPECT_EQ(p.transform().position(), vec3(0, 5, 100));
    f.steps(1);
    EXPECT_NEAR(p.transform().position().x, 0.02f, 1e-5f);
    EXPECT_EQ(p.transform().position().z, 100.0f);
    EXPECT_EQ(rb.velocity(), vec3(1, 0, 0));
}

TEST(PhysicsBody, SameInputsGiveTheSamePositionsBitForBit) {
    // One scripted run in a fresh fixture. The script itself lowers gravity at step 50, so it has
    // to set -40 again at the start for both runs to begin alike.
    auto run = [] {
        PhysicsFixture f;
        setGravity({0, -40, 0});
        f.box("ground", {0, kGroundTop - 0.5f, 0}, {10, 1, 1000});
        f.box("wall", {2.5f, 1, 20}, {2, 2, 2});
        for (int i = 0; i < 20; ++i) f.sphere("coin", {float(i % 3) - 1, 1, 5.0f + i}, 0.4f, true, "coin");
        GameObject& p = f.runner({0, 2, 0});
        std::vector<vec3> trace;
        auto& rb = *p.getComponent<Rigidbody>();
        for (int i = 0; i < 300; ++i) {
            p.transform().translate({0, 0, 15 * 0.02f});
            if (i == 40) rb.setVelocity({20, 15, 0});
            if (i == 50) setGravity({0, -15, 0});
            if (i == 90) rb.setVelocity({-20, rb.velocity().y, 0});
            f.steps(1);
            // Two entries a step, position then velocity, so a mismatch reported at index i
            // happened in step i / 2, and an odd i means the velocity differed.
            trace.push_back(p.transform().position());
            trace.push_back(rb.velocity());
        }
        return trace;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Any tolerance here would hide a small difference that later contacts could grow into
        // another outcome.
        ASSERT_EQ(a[i].x, b[i].x) << i;
        ASSERT_EQ(a[i].y, b[i].y) << i;
        ASSERT_EQ(a[i].z, b[i].z) << i;
    }
}

TEST(PhysicsBody, FastFallOntoAThinRoofLandsOnTopWithoutSinking) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    f.box("roof", {0, 3.9f, 0}, {3, 0.2f, 20}, false, "mai");
    // From here the runner reaches the roof at about 28 units/s, or 0.56 a step, nearly three
    // times the roof's thickness of 0.2. A check for overlap at the end of each step alone could
    // miss the roof.
    GameObject& p = f.runner({0, 14.9f, 0});
    auto& rb = *p.getComponent<Rigidbody>();
    // The roof's top is at 3.9 + 0.1 = 4.0, and the runner's position rides 0.08 + 0.885 above
    // what it stands on, which gives 4.965.
    const float rest = 4.0f + 0.08f + 1.77f / 2;
    float lowest = 1e9f;
    for (int i = 0; i < 80; ++i) {
        f.steps(1);
        // The lowest point is kept over the whole fall, because a body that sank in and was pushed
        // out again would still end at the right height.
        lowest = std::min(lowest, p.transform().position().y);
    }
    EXPECT_NEAR(p.transform().position().y, rest, 1e-3f);
    EXPECT_GT(lowest, rest - 0.01f) << "never sank into the roof";
    EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
}

TEST(PhysicsBody, RunnerMovedForwardEveryFrameStaysOnTheGroundWithOneContact) {
    // 60 frames a second against 50 steps: some frames move the runner with no step.
    PhysicsFixture f;
    setGravity({0, -40, 0});
    GameObject& ground = f.box("ground", {0, kGroundTop - 0.5f, 500}, {10, 1, 1200}, false, "mai");
    GameObject& p = f.runner({0, 0.8f, 0});
    f.listen(p, "runner");
    auto& rb = *p.getComponent<Rigidbody>();
    f.steps(5);
    // Throws away what was logged while the runner settled, the start of the contact included, so
    // that only the contact's continuation is left to be seen.
    f.take();
    for (int i = 0; i < 600; ++i) {
        p.transform().translate({0, 0, 30.0f / 60});
        f.engine.frame(1.0 / 60);
        ASSERT_NEAR(p.transform().position().y, 0.8f, 1e-3f) << "frame " << i;
        ASSERT_EQ(rb.velocity().x, 0.0f) << "frame " << i;
    }
    // 600 frames of 0.5 each; the distance comes from the frames' moves alone, however many steps
    // fell between them.
    EXPECT_NEAR(p.transform().position().z, 300, 1e-2f);
    // An enter or exit among these lines would mean the contact broke and formed again on flat
    // ground, which would look like a landing to code that listens for it.
    for (const auto& line : f.take()) ASSERT_EQ(line, "runner.stay:mai/ground");
    (void)ground;
}

TEST(PhysicsBody, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    GameObject& pusher = f.box("pusher", {0, 0, -3}, {2, 2, 2});
    auto& kin = pusher.addComponent<Rigidbody>();
    kin.setKinematic(true);
    // Without gravity the runner hovers in the pusher's path, so only the push can move it.
    GameObject& p = f.runner({0, 0.2f, 0}, false);
    f.steps(10);
    EXPECT_EQ(pusher.transform().position(), vec3(0, 0, -3)) << "no gravity on a kinematic body";
    for (int i = 0; i < 20; ++i) {
        // 0.2 a step is 10 units/s. The pusher's front face starts at z -2 and reaches the runner
        // after about 8 of the 20 moves.
        pusher.transform().translate({0, 0, 0.2f});
        f.steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().z, -3 + 20 * 0.2f, 1e-4f);
    // The pusher ends at z 1. Its half depth of 1 and the runner's 0.46 put the runner at 2.46 or
    // beyond, less 0.05 of slack.
    EXPECT_GT(p.transform().position().z, pusher.transform().position().z + 1 + 0.46f - 0.05f) << "pushed ahead";
    // Back to dynamic: it falls.
    kin.setKinematic(false);
    kin.setUseGravity(true);
    f.steps(5);
    EXPECT_LT(pusher.transform().position().y, 0.0f);
}

// Interpolation draws a body between its last two steps; the transform keeps
// the physics pose that the game logic reads.
struct EasedCase {
    // Seconds per frame, to be read against the 0.02 s step: shorter frames sometimes pass without
    // a step, longer ones hold at least one.
    double frameTime;
    bool interpolate;
};

class PhysicsDrawnPose : public ::testing::TestWithParam<EasedCase> {};

TEST_P(PhysicsDrawnPose, MovesEveryFrameOnlyWhenInterpolated) {
    const EasedCase c = GetParam();
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 5, 0}, false);
    // The drawn pose is read from a child, as a character's model would be, so the easing has to
    // come down from the body's object. Its offset of -1 under a body at 5 gives the drawn height
    // of 4.
    GameObject& model = f.scene().createObject("model", &p);
    model.transform().setLocalPosition({0, -1, 0});
    auto& rb = *p.getComponent<Rigidbody>();
    rb.setInterpolate(c.interpolate);
    rb.setVelocity({10, 0, 0});
    // A frame of exactly one step, so that the body has moved once before the first drawn position
    // is noted.
    f.engine.frame(0.02);

    float drawn = model.transform().drawnPosition().x;
    int still = 0;
    for (int i = 0; i < 40; ++i) {
        f.engine.frame(c.frameTime);
        const float x = p.transform().position().x;
        const float now = model.transform().drawnPosition().x;
        // Never ahead of the physics, and at most one step behind it.
        EXPECT_LE(now, x + 1e-5f);
        // At 10 units/s one step covers 0.2, the furthest the drawing may lag.
        EXPECT_GE(now, x - 10 * 0.02f - 1e-5f);
        EXPECT_GE(now, drawn);
        if (now == drawn) ++still;
        drawn = now;
        EXPECT_NEAR(model.transform().drawnPosition().y, 4, 1e-5f) << "only the motion is eased";
    }
    if (c.interpolate) {
        EXPECT_EQ(still, 0);
    } else if (c.frameTime < 0.02) {
        // At 144 frames a second a step comes about every third frame, so roughly two thirds of
        // the 40 frames repeat the position before.
        EXPECT_GT(still, 0) << "the uneased pose moves only at steps";
    }
}

// Covers frames shorter than a step, longer than a step and an exact quarter of one. The last case
// is the control that shows the standstill easing removes.
INSTANTIATE_TEST_SUITE_P(PhysicsBody, PhysicsDrawnPose,
                         ::testing::Values(EasedCase{1.0 / 60, true}, EasedCase{1.0 / 144, true},
                                           EasedCase{1.0 / 30, true}, EasedCase{0.005, true},
                                           EasedCase{1.0 / 144, false}));

TEST(PhysicsBody, InterpolatedBodySetsOffAtOnceAndNeverSwingsBackPastAClamp) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 5, 0}, false);
    auto& rb = *p.getComponent<Rigidbody>();
    rb.setInterpolate(true);
    rb.setVelocity({10, 0, 0});
    f.engine.frame(0.02);
    f.engine.frame(0.005);
    // A teleport is drawn where it lands, eased only by what the step moved.
    p.transform().setPosition({0, 5, 50});
    // Had the jump been eased like ordinary motion, z would be drawn somewhere on the way from 0
    // to 50.
    EXPECT_EQ(p.transform().drawnPosition().z, 50.0f);
    EXPECT_LE(p.transform().position().x - p.transform().drawnPosition().x, 0.2f + 1e-5f);

    // A step overshoots, the logic clamps it back: the drawn x stays between
    // where it was drawn and the clamped x.
    f.engine.frame(0.015);
    // The frame of 0.015 adds to the 0.005 left over before it and makes up a full step, so the
    // physics is now ahead of what is drawn.
    const float before = p.transform().drawnPosition().x;
    vec3 q = p.transform().position();
    p.transform().setPosition({before + 0.05f, q.y, q.z});
    rb.setVelocity(vec3(0));
    const float after = p.transform().drawnPosition().x;
    EXPECT_GE(after, before - 1e-5f);
    EXPECT_LE(after, before + 0.05f + 1e-5f);
    // Eight frames of 0.005 make two steps, enough for both poses the drawing eases between to lie
    // at the clamped place.
    for (int i = 0; i < 8; ++i) f.engine.frame(0.005);
    EXPECT_FLOAT_EQ(p.transform().drawnPosition().x, before + 0.05f) << "at rest the drawn pose is the physics pose";

    // Switched off, the body is drawn where the physics has it.
    rb.setVelocity({10, 0, 0});
    // One step and a quarter: the leftover time keeps the eased pose behind the physics, so the
    // check below would fail if switching off took effect only at the next frame.
    f.engine.frame(0.025);
    rb.setInterpolate(false);
    EXPECT_EQ(p.transform().drawnPosition(), p.transform().position());
}

// Obstacles on a body are switched off and on as the track is laid again: the
// body comes back where its object now is, at rest, with its colliders.
TEST(PhysicsBody, ABodySwitchedOffAndOnAgainStartsWhereItNowIs) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    GameObject& car = f.scene().createObject("car");
    car.transform().setPosition({0, 0, 0});
    // Kinematic, so gravity leaves the car where it is and the runner's landing cannot push it
    // down.
    car.addComponent<Rigidbody>().setKinematic(true);
    GameObject& roof = f.scene().createObject("roof", &car);
    // The collider sits on a child without a body of its own; it has to leave and return together
    // with the car's body.
    roof.addComponent<BoxCollider>().setSize({4, 1, 4});
    f.steps(2);
    car.setActive(false);
    // Moved while switched off, so the body has to take up the new place when it is switched on
    // and not resume at the old one.
    car.transform().setPosition({0, 0, 50});
    f.steps(2);
    car.setActive(true);
    // A runner dropped onto the roof's new place lands on it and rests there.
    const float resting = 0.5f + (0.8f - kGroundTop);  // the roof's top is at 0.5
    GameObject& p = f.runner({0, resting + 0.5f, 50});
    f.listen(p, "runner");
    // The drop of 0.5 takes about 0.16 s, or 8 steps; the rest of the 30 show that the runner
    // stays up.
    f.steps(30);
    EXPECT_NEAR(p.transform().position().y, resting, 0.01f) << "standing on the roof";
    const Lines got = f.take();
    ASSERT_FALSE(got.empty());
    // The contact names the child that holds the collider, not the car that holds the body.
    EXPECT_EQ(got.front(), "runner.enter:Untagged/roof");
    EXPECT_EQ(car.transform().position(), vec3(0, 0, 50)) << "a kinematic body stays where it is put";
    // Nothing of it is left at the old place.
    GameObject& q = f.runner({0, resting + 0.5f, 0});
    // In 0.6 s a free fall covers about 7 units, well below zero, while a collider left behind
    // would have held the runner above 0.5.
    f.steps(30);
    EXPECT_LT(q.transform().position().y, 0.0f) << "fell through where the roof was";
}
