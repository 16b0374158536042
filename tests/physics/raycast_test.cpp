// Rays against the track's statics: what the drawing of figures stands on and
// keeps clear of.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace host;

namespace {

// One ray and what it must meet. The ray is a segment that stops at `to`: "short of the ground"
// ends at y 1, above a ground whose top is at y 0, and so meets nothing.
struct RayCase {
    const char* what;
    vec3 from, to;
    const char* met;  // object name, or null for no hit
    float distance;
};

// GoogleTest prints a parameter with this, so a failure shows the description. It must stay in the
// namespace of RayCase, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& o, const RayCase& c) { return o << c.what; }

class StaticRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(StaticRays, MeetTheNearestSolidStatic) {
    const RayCase c = GetParam();
    PhysicsFixture f;
    setGravity({0, 0, 0});
    f.box("ground", {0, -0.5f, 0}, {20, 1, 100});
    // Spans x -3.5 to -1.5 and y 0 to 3. A ray down from y 5 meets the roof after 2, and one going
    // sideways from x 0 meets the side after 1.5.
    f.box("train", {-2.5f, 1.5f, 10}, {2, 3, 8});
    f.box("zone", {0, 1, 20}, {20, 4, 2}, true);  // a trigger: rays pass through it
    f.sphere("coin", {2.5f, 1, 10}, 0.5f, true);
    f.runner({2.5f, 0.8f, 30}, false);             // a body: rays pass through it too
    f.steps(1);

    RaycastHit hit;
    // A distance no hit can give, so a miss that wrote to the result would be noticed.
    hit.distance = -1;
    const bool met = raycastStatic(c.from, c.to, &hit);
    ASSERT_EQ(met, c.met != nullptr);
    if (!c.met) {
        EXPECT_EQ(hit.distance, -1) << "left untouched";
        return;
    }
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name, c.met);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    const vec3 dir = glm::normalize(c.to - c.from);
    // The distance is a length from the start, not a fraction of the ray: 5 on a ray 10 long,
    // where a fraction would be 0.5.
    EXPECT_NEAR(glm::distance(hit.point, c.from + dir * c.distance), 0, 1e-3f);
    EXPECT_LT(glm::dot(hit.normal, dir), 0) << "the normal faces the ray";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StaticRays,
    ::testing::Values(RayCase{"down onto the ground", {0, 5, 0}, {0, -5, 0}, "ground", 5},
                      RayCase{"down onto a roof", {-2.5f, 5, 12}, {-2.5f, -5, 12}, "train", 2},
                      RayCase{"sideways into a train", {0, 1, 10}, {-5, 1, 10}, "train", 1.5f},
                      RayCase{"through a trigger zone", {0, 5, 20}, {0, -5, 20}, "ground", 5},
                      RayCase{"through a trigger coin", {2.5f, 5, 10}, {2.5f, -5, 10}, "ground", 5},
                      RayCase{"through a body", {2.5f, 5, 30}, {2.5f, -5, 30}, "ground", 5},
                      RayCase{"short of the ground", {0, 5, 0}, {0, 1, 0}, nullptr, 0},
                      RayCase{"nothing beside", {0, 1, -20}, {5, 1, -20}, nullptr, 0}));

// Statics teleported between steps are met where the last step left them.
TEST(PhysicsRay, MeetsAMovedStaticAfterTheNextStep) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& roof = f.box("roof", {0, 2, 0}, {2, 1, 2});
    f.steps(1);
    ASSERT_TRUE(raycastStatic({0, 10, 0}, {0, -10, 0}));
    roof.transform().setPosition({0, 2, 50});
    f.steps(1);
    EXPECT_FALSE(raycastStatic({0, 10, 0}, {0, -10, 0}));
    RaycastHit hit;
    ASSERT_TRUE(raycastStatic({0, 10, 50}, {0, -10, 50}, &hit));
    // The roof is 1 high around y 2, so its top is at 2.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    roof.setActive(false);
    f.steps(1);
    EXPECT_FALSE(raycastStatic({0, 10, 50}, {0, -10, 50})) << "an inactive collider is not met";
}

} // namespace
