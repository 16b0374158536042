/*
 * Pins down the geometry conventions and the random draws that other code relies on. Euler angles
 * are checked first as rotations of the world axes, then through transforms with a parent, and
 * finally as part of the world matrix, which also places child objects.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace host;

namespace {

void expectNear(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ConventionMatchesTheWorldAxes) {
    // The last case fixes the order: x turns up into forward, then y turns forward into right.
    // With y first, up would stay put and then end as forward.
    struct Case { vec3 euler; vec3 in; vec3 out; };
    for (Case c : {Case{{0, 90, 0}, kForward, kRight},    // yaw +90 turns +z into +x
                   Case{{90, 0, 0}, kUp, kForward},
                   Case{{0, 0, 90}, kRight, kUp},
                   Case{{90, 90, 0}, kUp, kRight}}) {     // x first, then y
        expectNear(eulerToQuat(c.euler) * c.in, c.out);
    }
}

TEST(Euler, ReadBackIsInZeroTo360AndRoundTrips) {
    for (vec3 e : {vec3(10, 20, 30), vec3(350, 0, 0), vec3(0, 270, 0), vec3(45, 300, 5)}) {
        vec3 back = quatToEuler(eulerToQuat(e));
        // The angles are compared directly, so each input must already lie in 0 to 360; -90 is
        // checked apart and reads back as 270.
        expectNear(back, e, 1e-2f);
    }
    vec3 neg = quatToEuler(eulerToQuat({0, -90, 0}));
    EXPECT_NEAR(neg.y, 270, 1e-2f);
}

TEST(TransformTest, ParentChainOwnAxesAndLookAt) {
    Engine e;
    e.registerScene("s", [](Scene&) {});
    e.loadScene("s");
    GameObject& p = e.scene().createObject("p");
    GameObject& c = e.scene().createObject("c", &p);
    p.transform().setPosition({1, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    // The parent's yaw turns the child's local +z into world +x, so 2 along z from x = 1 lands at
    // x = 3.
    c.transform().setLocalPosition({0, 0, 2});
    expectNear(c.transform().position(), {3, 0, 0});

    c.transform().translate({0, 0, 1});  // own +z is world +x
    expectNear(c.transform().position(), {4, 0, 0});
    c.transform().translate({0, 0, 1}, Space::World);
    expectNear(c.transform().position(), {4, 0, 1});

    // Detaching keeps the world position, so the local one has to change.
    c.transform().setParent(nullptr);
    expectNear(c.transform().position(), {4, 0, 1});

    GameObject& l = e.scene().createObject("l");
    l.transform().lookAt({0, 0, -5});
    expectNear(l.transform().forward(), {0, 0, -1});
    EXPECT_NEAR(l.transform().eulerAngles().y, 180, 1e-3f);
}

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatForASeed) {
    Random a(7), b(7);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.rangeInclusive(0, 3);
        EXPECT_EQ(v, b.rangeInclusive(0, 3));
        sawTop |= v == 3;
        sawBottom |= v == 0;
        int x = a.rangeExclusive(0, 3);
        // The result is not needed, but b must make the same draws as a or the two sequences drift
        // apart.
        b.rangeExclusive(0, 3);
        EXPECT_LT(x, 3);
        float f = a.value(1, 2);
        b.value(1, 2);
        EXPECT_GE(f, 1);
        EXPECT_LE(f, 2);
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.rangeExclusive(4, 4), 4);
}

} // namespace

namespace {

// The world matrix is translation, rotation and scale in that order, exactly
// as multiplying the three; points through a scaled, turned parent land where
// that product puts them.
TEST(TransformTest, WorldMatrixIsTranslationRotationScale) {
    Engine e;
    e.registerScene("s", [](Scene&) {});
    e.loadScene("s");
    struct Case { vec3 pos, euler, scale; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{3, -2, 40}, {0, 90, 0}, {2, 2, 2}},
        {{-1, 5, 7}, {30, 45, 60}, {0.5f, 3, 1}},
        {{0, 0, 1e4f}, {0, 180, 0}, {1, -1, 1}},
    };
    for (const Case& k : cases) {
        GameObject& o = e.scene().createObject("o");
        o.transform().setPosition(k.pos);
        o.transform().setEulerAngles(k.euler);
        o.transform().setLocalScale(k.scale);
        // Read back from the transform, so this checks how the parts are combined and not the
        // Euler conversion.
        const quat q = o.transform().rotation();
        const mat4 want = glm::translate(mat4(1), k.pos) * glm::mat4_cast(q) * glm::scale(mat4(1), k.scale);
        const mat4& got = o.transform().localToWorld();
        // glm matrices are indexed by column first, then row.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << c << "," << r;
        GameObject& child = e.scene().createObject("child", &o);
        child.transform().setLocalPosition({1, 2, 3});
        // The tolerance is wider because near 10000 neighbouring floats are about 0.001 apart.
        expectNear(child.transform().position(), vec3(want * vec4(1, 2, 3, 1)), 1e-2f);
    }
}

}  // namespace
