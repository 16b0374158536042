// The trigger-driven effects and the visibility switch on a small physics
// fixture.
#include <gtest/gtest.h>

#include "effects/TriggerEffects.h"
#include "physics/PhysicsFixture.h"
#include "platform/Log.h"

namespace {

TEST(TriggerEffects, PaintShowsOnlyWhileAVolumeNamedPainOverlaps) {
    PhysicsFixture f;
    host::GameObject& phun = f.scene().createObject("PHUN");
    phun.setActive(false);
    host::GameObject& runner = f.runner({0, 0, 0}, false);
    runner.addComponent<paintcans>().PHUN = &phun;
    host::GameObject& other = f.box("paint", {0, 0, 2}, {1, 1, 1}, true);
    host::GameObject& pain = f.box("pain", {0, 0, 6}, {1, 1, 1}, true);

    // The volume named paint comes first because it begins with pain: a match on part of the name
    // would show PHUN for it too.
    const struct { host::GameObject* volume; bool shown; } steps[] = {{&other, false}, {&pain, true}};
    for (const auto& s : steps) {
        s.volume->transform().setPosition({0, 0, 0});
        f.steps(2);
        EXPECT_EQ(phun.activeSelf(), s.shown) << s.volume->name;
        // Moving the volume away must hide PHUN again, so the second case also starts from hidden.
        // Two physics steps follow each move, since the overlap is only noticed when the physics
        // runs.
        s.volume->transform().setPosition({0, 0, 10});
        f.steps(2);
        EXPECT_FALSE(phun.activeSelf()) << s.volume->name << " gone";
    }
}

TEST(TriggerEffects, HidecoinHidesWhatTaggedHidecoinItTouches) {
    PhysicsFixture f;
    host::GameObject& runner = f.runner({0, 0, 0}, false);
    runner.addComponent<HidecoinEffct>();
    // Both boxes are named coin and reach over the runner's position, so the tag alone decides
    // which one is hidden.
    host::GameObject& hidden = f.box("coin", {0, 0, 0.2f}, {0.5f, 0.5f, 0.5f}, true, "hidecoin");
    host::GameObject& kept = f.box("coin", {0, 0, -0.2f}, {0.5f, 0.5f, 0.5f}, true, "coin");
    f.steps(2);
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_TRUE(kept.activeSelf());
}

TEST(TriggerEffects, ShowhideFollowsItsVisibilityAndSaysSoWhenSeen) {
    PhysicsFixture f;
    host::GameObject& o = f.scene().createObject("lock");
    auto& sh = o.addComponent<Showhide>();
    // Empties the log, so the exact comparison at the end sees only what the two callbacks write.
    // Its single entry also shows that going out of sight logs nothing.
    f.engine.log().take();
    sh.onBecameInvisible();
    EXPECT_FALSE(sh.enabled());
    // The component is disabled by now, yet this callback must still work, as it is what enables
    // it again.
    sh.onBecameVisible();
    EXPECT_TRUE(sh.enabled());
    EXPECT_EQ(f.engine.log().take(), std::vector<std::string>{"lock here"});
}

} // namespace
