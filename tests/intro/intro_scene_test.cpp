// The intro on the real scene: the title of the loading screen, the vehicle
// that drives in and stops, the bus, the accident at play, and that nothing of
// it ever stands in the runner's way.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/UImanager.h"
#include "intro/ManagernewSceen.h"
#include "intro/mapitro.h"
#include "intro/openitrotxt.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"
#include "support/GameHarness.h"

namespace {

using host::vec3;

class IntroScene : public ::testing::Test {
protected:
    ManagernewSceen& intro() { return *ManagernewSceen::Intance; }
    host::GameObject& vehicle() { return *intro().CarmuVingitro; }
    host::GameObject& wheel() { return *intro().banhxe; }
    bool menuUp() {
        UImanager* f = UImanager::uimanager.get();
        return f && f->panelmain && f->panelmain->activeInHierarchy();
    }
    void play() {
        game.engine->input().keyDown(host::Key::Enter);
        game.frames(1);
        game.engine->input().keyUp(host::Key::Enter);
    }
    GameHarness game;
};

// The letters of the loading screen's title rise and slide away, and the title
// is off before the menu shows.
TEST_F(IntroScene, TheTitleRunsOnceDuringTheLoading) {
    game.frames(2);
    openitrotxt* title = game.scene().findComponent<openitrotxt>();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->text.size(), 10u);
    ASSERT_TRUE(game.until([&] { return menuUp(); }, 6));
    EXPECT_EQ(title->x, 10);
    EXPECT_FALSE(title->gameObject().activeSelf());
}

// Still during the loading, the vehicle drives in once it ends, and stops at
// the first frame its z is -7 or less, never to move back; its wheel turns on
// the way.
TEST_F(IntroScene, TheVehicleDrivesInAfterTheLoadingAndStopsAtMinusSeven) {
    game.frames(2);
    const float from = vehicle().transform().position().z;
    ASSERT_GT(from, ManagernewSceen::stopZ);
    game.frames(200);
    EXPECT_FLOAT_EQ(vehicle().transform().position().z, from) << "it waits for the loading to end";
    ASSERT_TRUE(game.until([&] { return menuUp(); }, 6));
    const host::quat wheelBefore = wheel().transform().localRotation();
    float last = vehicle().transform().position().z;
    int stoppedFor = 0;
    for (int i = 0; i < 600; ++i) {
        game.frames(1);
        const float z = vehicle().transform().position().z;
        ASSERT_LE(z, last);
        if (last <= ManagernewSceen::stopZ) {
            EXPECT_EQ(z, last) << "it moved on from " << last;
            ++stoppedFor;
        }
        last = z;
    }
    EXPECT_GT(stoppedFor, 0);
    EXPECT_GT(last, ManagernewSceen::stopZ - 3.0f / 60 - 1e-4f) << "it stopped in the frame it got there";
    EXPECT_NE(wheel().transform().localRotation(), wheelBefore);
}

// At play the bus drives off, the wheel flies off on a body of its own, the
// vehicle tilts, the chosen character stands beside it in the rider's place,
// and the vehicle goes; the figure on the platform and the viaduct are gone.
TEST_F(IntroScene, PlayStartsTheBusAndTheAccident) {
    game.engine->store().setString("nowcharacter", "nvgau");
    ASSERT_TRUE(game.until([&] { return menuUp(); }, 6));
    game.frames(300);
    const vec3 bus = intro().bus->transform().position(), wheelAt = wheel().transform().position();
    const host::quat tilt = vehicle().transform().rotation();
    EXPECT_EQ(intro().bus->transform().position(), bus) << "the bus waits for play";
    play();
    game.frames(12);  // 0.2 s
    EXPECT_GT(intro().bus->transform().position().z, bus.z + 3) << "the bus drives off along the line";
    EXPECT_FALSE(mapitro::instance->CSSidie->activeSelf());
    ASSERT_TRUE(game.until([&] { return wheel().getComponent<host::Rigidbody>() != nullptr; }, 1));
    game.frames(20);
    EXPECT_GT(wheel().transform().position().y, wheelAt.y + 0.5f) << "the wheel flies up";
    EXPECT_GT(wheel().transform().position().z, wheelAt.z + 1) << "and on along the line";
    game.frames(30);
    EXPECT_NE(vehicle().transform().rotation(), tilt) << "the vehicle tilted";
    game.frames(10);
    EXPECT_FALSE(intro().thotrenxe->activeSelf());
    for (const auto& model : intro().tho) EXPECT_EQ(model->activeSelf(), model->name == "nvgau") << model->name;
    EXPECT_TRUE(vehicle().activeSelf());
    // 2 s of game time on, at the tutorial's slower pace.
    EXPECT_TRUE(game.until([&] { return !vehicle().activeSelf(); }, 4));
    EXPECT_FALSE(wheel().activeSelf());
    EXPECT_FALSE(mapitro::instance->mapitroativer->activeInHierarchy());
    EXPECT_EQ(wheel().getComponents<host::Rigidbody>().size(), 1u);
}

// A character with no standing model: the rider goes and nobody stands there.
TEST_F(IntroScene, NoStandingModelForACharacterWithoutOne) {
    ASSERT_TRUE(game.until([&] { return menuUp(); }, 6));
    for (auto& model : intro().tho) model->name = "someone else";
    intro().TaiNan();
    game.frames(60);
    EXPECT_FALSE(intro().thotrenxe->activeSelf());
    for (const auto& model : intro().tho) EXPECT_FALSE(model->activeSelf());
}

// Nothing of the intro can touch the runner: none of it has a collider, and
// nothing that moves is ever over the lanes of the track ahead of the start.
TEST_F(IntroScene, NothingIsEverInTheRunnersWay) {
    ASSERT_TRUE(game.until([&] { return menuUp(); }, 6));
    host::GameObject* roots[] = {&vehicle(), &wheel(), intro().bus.get(), &intro().gameObject(),
                                 mapitro::instance->CSSidie.get(), mapitro::instance->mapitroativer.get()};
    for (host::GameObject* r : roots) {
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->getComponentsInChildren<host::Collider>(true).empty()) << r->name;
    }
    game.frames(120);
    play();
    bool viaductDuringRun = false, ran = false;
    for (int i = 0; i < 200; ++i) {
        game.frames(1);
        for (host::GameObject* o : {&vehicle(), &wheel(), intro().bus.get()}) {
            const vec3 p = o->transform().position();
            if (o->activeInHierarchy() && p.z > -1) {
                EXPECT_GT(std::abs(p.x), 3.75f + 0.4f) << o->name << " over the lanes at z " << p.z;
            }
        }
        viaductDuringRun = viaductDuringRun || (Playermuving::isplay && mapitro::instance->mapitroativer->activeInHierarchy());
        ran = ran || Playermuving::isplay;
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(viaductDuringRun);
}

} // namespace

namespace {

// From wherever the figure faces when play is pressed (here turned aside, as
// the shop may leave it), it turns to run without a jump: a half turn takes
// 0.2 s, so no frame turns it by more than about 15 degrees.
TEST_F(IntroScene, TheFigureTurnsToRunWithoutAJump) {
    ASSERT_TRUE(game.until([&] { return menuUp(); }, 6));
    host::GameObject& model = *Playermuving::player->playermodol;
    model.transform().setEulerAngles(vec3(0, 90, 0));
    play();
    host::quat last = model.transform().rotation();
    float most = 0;
    for (int i = 0; i < 180; ++i) {
        game.frames(1);
        const host::quat now = model.transform().rotation();
        most = std::max(most, glm::degrees(glm::angle(glm::normalize(glm::inverse(last) * now))));
        last = now;
    }
    EXPECT_LT(most, 16) << "degrees in one frame";
}

} // namespace
