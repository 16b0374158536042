// The intro's title and background trains on a bare scene: how the title's
// pieces rise and slide and when its exit runs, and which trains come round.
#include <gtest/gtest.h>

#include <cmath>

#include "intro/ShipMuvinginItro.h"
#include "intro/openitrotxt.h"
#include "physics/PhysicsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/ui/RectTransform.h"

namespace {

using host::vec2;

struct Title {
    explicit Title(PhysicsFixture& f, int pieces, float startY) {
        host::GameObject& o = f.scene().createObject("title");
        host::GameObject& load = f.scene().createObject("load", &o);
        for (int i = 0; i < pieces; ++i) {
            host::GameObject& p = f.scene().createObject("piece", &load);
            auto& rt = p.addComponent<ui::RectTransform>();
            rt.place(vec2(0), vec2(40), vec2(100.0f + 50 * i, startY));
            this->pieces.push_back(&rt);
        }
        clip = &o.addComponent<host::Animator>();
        clip->declare({"exir"});
        title = &o.addComponent<openitrotxt>();
        title->load = &load;
    }
    std::vector<ui::RectTransform*> pieces;
    host::Animator* clip;
    openitrotxt* title;
};

// Pieces that start low all finish rising after the last has started, so each
// of them runs the exit and the slides add up; pieces already high end their
// rise at once, and only the last one's leads to the exit.
TEST(IntroTitle, RisesToFourTenthsAndSlidesAwayOncePerLateRise) {
    const struct {
        const char* what;
        int pieces;
        float startY;
        float slid;  // how far each piece moves to the left
    } cases[] = {
        {"from below", 3, -50, 3000},
        {"already high", 3, 500, 1000},
        {"one piece", 1, -50, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsFixture f;
        f.engine.input().screenSize = vec2(1280, 721);
        Title t(f, c.pieces, c.startY);
        f.steps(1);
        t.title->startopen();
        f.steps(400);
        EXPECT_EQ(t.title->x, c.pieces);
        EXPECT_TRUE(t.clip->getBool("exir"));
        const float top = 721 / 10 * 4;  // 288
        for (int i = 0; i < c.pieces; ++i) {
            const vec2 at = t.pieces[i]->screenPosition();
            EXPECT_NEAR(at.x, 100 + 50 * i - c.slid, 0.01f) << "piece " << i;
            if (c.startY < top) {
                EXPECT_GE(at.y, top) << "piece " << i;
                EXPECT_LT(at.y, top + openitrotxt::riseStep) << "piece " << i;
            } else {
                EXPECT_FLOAT_EQ(at.y, c.startY) << "piece " << i;
            }
        }
    }
}

// A title without pieces does nothing; a second start counts on from where the
// first left off and never reaches the exit again.
TEST(IntroTitle, WithoutPiecesOrStartedAgainItHasNoExit) {
    {
        PhysicsFixture f;
        Title t(f, 0, -50);
        f.steps(1);
        t.title->startopen();
        f.steps(400);
        EXPECT_EQ(t.title->x, 0);
        EXPECT_FALSE(t.clip->getBool("exir"));
        EXPECT_TRUE(t.title->gameObject().activeSelf());
    }
    PhysicsFixture f;
    Title t(f, 2, 500);
    f.steps(1);
    t.title->startopen();
    f.steps(400);
    const vec2 after = t.pieces[0]->screenPosition();
    t.clip->setBool("exir", false);
    t.title->startopen();
    f.steps(400);
    EXPECT_EQ(t.title->x, 4);
    EXPECT_FALSE(t.clip->getBool("exir"));
    EXPECT_EQ(t.pieces[0]->screenPosition(), after);
}

// A train heading toward +x goes back 100 units once its world x reaches 10;
// one heading toward -x runs on for good.
TEST(IntroTrains, OnlyTrainsHeadingTowardPlusXComeRound) {
    const struct {
        const char* name;
        float fromX;
        float minX, maxX;  // where it is seen over 20 s
        bool wraps;
    } cases[] = {
        {"Shipmuvingleft", 0, -90.5f, 10, true},
        {"Shipmuvingright", 0, -200.5f, 0, false},
        {"other", 0, -90.5f, 10, true},  // a train of another name keeps the speed it was made with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        host::GameObject& o = f.scene().createObject(c.name);
        o.transform().setPosition(host::vec3(c.fromX, 0, 30));
        o.transform().setEulerAngles(host::vec3(0, 90, 0));  // its own +z is world +x
        o.addComponent<ShipMuvinginItro>();
        float lo = c.fromX, hi = c.fromX;
        bool jumped = false;
        float last = c.fromX;
        for (int i = 0; i < 1000; ++i) {  // 20 s
            f.steps(1);
            const float x = o.transform().position().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            jumped = jumped || x < last - 50;
            last = x;
        }
        EXPECT_EQ(jumped, c.wraps);
        EXPECT_GE(lo, c.minX);
        EXPECT_LT(hi, c.maxX + 0.01f);
        EXPECT_NEAR(o.transform().position().z, 30, 1e-3f) << "it keeps to its track";
    }
}

} // namespace
