/*
 * Runs small physics scenes step by step and checks which contact and trigger events reach the
 * listening components, in what order, and where the bodies end up. Objects come from a
 * PhysicsFixture, and listen() attaches a recorder that writes lines of the form
 * listener.event:tag/name, where the tag and name are those of the other side. Solid contacts give
 * enter, stay and exit; triggers give tenter, tstay and texit. Calling steps() advances the scene,
 * and take() returns the lines gathered since the last take, so a test must drain the old lines
 * before it compares the next step. Gravity is set by a free function rather than on an object,
 * and each scene sets it before it makes its colliders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

using namespace host;

TEST(PhysicsContacts, LandingGivesOneBeginThenStaysThenEndsOnTakeOff) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    GameObject& ground = f.box("ground", {0, kGroundTop - 0.5f, 0}, {10, 1, 1000}, false, "mai");
    GameObject& p = f.runner({0, 1.5f, 0});
    // The runner listens before the ground does, yet the ground's line is expected first: the
    // order follows which collider was made earlier, not the order of the listen calls.
    auto& me = f.listen(p, "runner");
    f.listen(ground, "ground");
    f.steps(30);
    Lines got = f.take();
    ASSERT_GE(got.size(), 4u);
    // The side registered first hears first.
    EXPECT_EQ(got[0], "ground.enter:Player/Player");
    EXPECT_EQ(got[1], "runner.enter:mai/ground");
    for (std::size_t i = 2; i < got.size(); ++i) EXPECT_NE(got[i].find(".stay:"), std::string::npos) << got[i];
    EXPECT_NEAR(me.last.normal.y, 1, 1e-3f) << "normal points from the ground toward the runner";
    // hasBody describes the other side of the contact, and the ground is a collider without a
    // Rigidbody.
    EXPECT_FALSE(me.last.hasBody);

    // Resting: a stay every single step.
    for (int i = 0; i < 30; ++i) {
        f.steps(1);
        EXPECT_EQ(f.take(), (Lines{"ground.stay:Player/Player", "runner.stay:mai/ground"})) << "step " << i;
    }

    // The step that lifts the body off the ground ends the contact, with no stay first.
    auto& rb = *p.getComponent<Rigidbody>();
    // The speed is set between steps, so a single step both carries the body off and has to report
    // the exit. A stay in that step would mean the contact was judged from the place before the
    // move.
    rb.setVelocity({0, 15, 0});
    f.steps(1);
    EXPECT_GT(p.transform().position().y, 1.0f);
    EXPECT_EQ(f.take(), (Lines{"ground.exit:Player/Player", "runner.exit:mai/ground"}));
    f.steps(5);
    EXPECT_EQ(f.take(), Lines{});

    // Coming down again begins in the step that lands.
    float lastY = p.transform().position().y;
    for (int i = 0; i < 100; ++i) {
        f.steps(1);
        const float y = p.transform().position().y;
        // Lines are taken on each pass, before the loop can break, so that a step is compared with
        // its own events and not with those left by an earlier one.
        const Lines step = f.take();
        // An unchanged height means the body has come to rest, and exact equality is meant. Had
        // the loop stopped early somewhere in the air, the height check after it would fail.
        if (y == lastY) break;
        // This checks both directions at once: no lines while the body is more than 0.002 from its
        // resting height, and some line as soon as it is within that.
        EXPECT_EQ(step.empty(), std::abs(y - 0.8f) > 2e-3f) << "y " << y;
        lastY = y;
    }
    EXPECT_NEAR(lastY, 0.8f, 2e-3f);
}

// The corner turns the body aside, which ends the step clear of it: still a contact.
TEST(PhysicsContacts, GlancingOffACornerIsAContactThoughTheBodyEndsClearOfIt) {
    struct Case {
        const char* what;
        float offset;  // of the capsule's axis from the post's corner edge, along the diagonal
    };
    // The offset is applied to x and to z, so the axis stands offset times the square root of two
    // from the edge: 0.3 gives 0.42, inside the radius of 0.46, and 0.4 gives 0.57, outside it.
    // The second still hits, because moving along x at z 1.4 passes the face at z 1 with only 0.4
    // to spare.
    const Case cases[] = {{"a little into the corner", 0.3f}, {"a little short of it", 0.4f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhysicsFixture f;
        setGravity({0, 0, 0});
        // A post spanning x and z from -1 to 1; the capsule's radius is 0.46.
        f.box("post", {0, 1, 0}, {2, 4, 2}, false, "ship");
        GameObject& p = f.runner({-1 - k.offset, 1, 1 + k.offset}, false);
        f.listen(p, "runner");
        p.getComponent<Rigidbody>()->setVelocity({20, 0, 0});
        f.steps(1);
        EXPECT_EQ(f.take(), Lines{"runner.enter:ship/post"});
        const vec3 v = p.getComponent<Rigidbody>()->velocity();
        EXPECT_LT(v.x, 15.0f) << "the corner took speed off";
        EXPECT_GT(v.z, 5.0f) << "and turned the body aside";
        // The contact lasted for one step only, so the exit follows the enter with no stay between
        // them.
        f.steps(1);
        EXPECT_EQ(f.take(), Lines{"runner.exit:ship/post"});
    }
}

TEST(PhysicsContacts, TriggerBeginStayEndNameTheOtherSide) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& coin = f.sphere("Coin7", {0, 0.5f, 5}, 0.5f, true, "coin");
    GameObject& p = f.runner({0, 0.5f, 0}, false);
    f.listen(p, "runner");
    f.listen(coin, "coin");
    // With radii 0.5 and 0.46 the two overlap while their centres are within 0.96, which is from z
    // 4.04 to z 5.96. The 60 steps must carry the runner past the far end, or the last two lines
    // would still be stays.
    p.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
    f.steps(60);
    Lines got = f.take();
    // Six is the least that holds an enter, one stay and an exit for both sides. Each event gives
    // a pair of lines, coin first, so index 3 is the runner's half of the first stay.
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got.front(), "coin.tenter:Player/Player");
    EXPECT_EQ(got[1], "runner.tenter:coin/Coin7");
    EXPECT_EQ(got[3], "runner.tstay:coin/Coin7");
    EXPECT_EQ(got[got.size() - 2], "coin.texit:Player/Player");
    EXPECT_EQ(got.back(), "runner.texit:coin/Coin7");
    EXPECT_EQ(std::count(got.begin(), got.end(), "runner.tenter:coin/Coin7"), 1);
}

// Each way of switching a collider off ends its contact with no end event.
TEST(PhysicsContacts, SwitchingAColliderOffEndsItsContactsSilently) {
    struct Case {
        const char* what;
        void (*off)(GameObject& coin, Scene& s);
        // Null where the switch cannot be undone: a destroyed coin has nothing to turn back on,
        // and the last part of the loop is skipped for it.
        void (*on)(GameObject& coin);
        Lines sameFrame;  // what the frame of the switch still reports
    };
    const Case cases[] = {
        {"disable", [](GameObject& c, Scene&) { c.getComponent<Collider>()->setEnabled(false); },
         [](GameObject& c) { c.getComponent<Collider>()->setEnabled(true); }, {}},
        {"deactivate", [](GameObject& c, Scene&) { c.setActive(false); }, [](GameObject& c) { c.setActive(true); }, {}},
        // Destroying takes effect at the end of the frame.
        {"destroy", [](GameObject& c, Scene& s) { s.destroy(c); }, nullptr, {"runner.tstay:coin/Coin"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhysicsFixture f;
        setGravity({0, 0, 0});
        GameObject& coin = f.sphere("Coin", {0, 0.5f, 0}, 0.5f, true, "coin");
        GameObject& p = f.runner({0, 0.5f, 0}, false);
        f.listen(p, "runner");
        f.steps(2);
        EXPECT_EQ(f.take(), (Lines{"runner.tenter:coin/Coin", "runner.tstay:coin/Coin"}));
        k.off(coin, f.scene());
        f.steps(1);
        EXPECT_EQ(f.take(), k.sameFrame);
        // Further steps make sure that the end event is not merely late.
        f.steps(5);
        EXPECT_EQ(f.take(), Lines{});
        if (k.on) {
            k.on(coin);
            f.steps(1);
            EXPECT_EQ(f.take(), Lines{"runner.tenter:coin/Coin"}) << "still overlapping: begins again";
        }
    }
}

TEST(PhysicsContacts, AHandlerSwitchingTheOtherSideOffStopsItsFurtherEvents) {
    // The runner deactivates a coin it touches, as it does on a pickup.
    struct Collect : Component {
        void onTriggerEnter(Collider& c) override { c.gameObject().setActive(false); }
    };
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 0.5f, 0}, false);
    // Collect has to be added before the recorder. Handlers on one object run in the order they
    // were added, so the coin is already inactive when the recorder's turn comes, and the runner's
    // own line is dropped as well as the coin's.
    p.addComponent<Collect>();
    f.listen(p, "runner");
    GameObject& coin = f.sphere("Coin", {0, 0.5f, 0}, 0.5f, true, "coin");
    f.listen(coin, "coin");
    f.steps(3);
    EXPECT_EQ(f.take(), Lines{}) << "the runner's collector ran first and the coin went away";
    EXPECT_FALSE(coin.activeSelf());
}

TEST(PhysicsContacts, TeleportIntoABoxBeginsOnceAndPushesOut) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    // Centred at z 20 and 4 long, the wall has its near face at z 18. A capsule of radius 0.46
    // therefore just touches it at z 17.54, the place it must be pushed back to.
    GameObject& wall = f.box("ship", {0, 1, 20}, {2, 2, 4}, false, "ship");
    GameObject& p = f.runner({0, 0.9f, 0}, false);
    f.listen(p, "runner");
    f.steps(2);
    // 0.3 into the wall's back face.
    p.transform().setPosition({0, 0.9f, 18 - 0.46f + 0.3f});
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.enter:ship/ship"});
    EXPECT_NEAR(p.transform().position().z, 18 - 0.46f, 1e-4f) << "pushed back out of the wall at once";
    // Only a second enter is ruled out here. Whether stays follow is left open, since the body now
    // rests right at the face.
    f.steps(10);
    const Lines got = f.take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "runner.enter:ship/ship"), 0);
    EXPECT_NEAR(p.transform().position().z, 18 - 0.46f, 1e-4f) << "and no speed left to drift with";
    EXPECT_EQ(p.getComponent<Rigidbody>()->velocity(), vec3(0));
    EXPECT_NEAR(p.transform().position().x, 0, 1e-4f);
    (void)wall;
}

TEST(PhysicsContacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 0.5f, 0}, false);
    f.listen(p, "runner");
    GameObject& head = f.scene().createObject("head", &p);
    head.transform().setLocalPosition({0, 1.2f, 0});
    // The head has a collider but no Rigidbody, so it belongs to the body above it. At height 1.7
    // it meets the bar, which spans y 1.6 to 1.8, while the runner's own capsule passes below.
    // Both lines thus come from one collider, its own object hearing before the body's.
    head.addComponent<SphereCollider>().setRadius(0.3f);
    f.listen(head, "head");
    GameObject& bar = f.box("bar", {0, 1.7f, 3}, {6, 0.2f, 0.2f}, true, "down");
    p.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
    f.steps(20);
    const Lines got = f.take();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "head.tenter:down/bar");
    EXPECT_EQ(got[1], "runner.tenter:down/bar");
    EXPECT_EQ(head.getComponent<Collider>()->attachedRigidbody(), p.getComponent<Rigidbody>());
    (void)bar;
}

TEST(PhysicsContacts, StaticCollidersMoveWithTheirObjectAtTheNextStep) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& coin = f.sphere("Coin", {0, 0.5f, 500}, 0.5f, true, "coin");
    GameObject& p = f.runner({0, 0.5f, 0}, false);
    f.listen(p, "runner");
    f.steps(2);
    EXPECT_EQ(f.take(), Lines{});
    // The coin has no body, so nothing but its transform says that it moved. The step has to pick
    // the new place up before it looks for contacts.
    coin.transform().setPosition({0, 0.5f, 0.2f});
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.tenter:coin/Coin"});
    // Moving away ends the contact with an event, unlike switching the collider off, which ends it
    // silently.
    coin.transform().setPosition({0, 0.5f, 300});
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.texit:coin/Coin"});
}

TEST(PhysicsContacts, StaticsSharingAnObjectFollowItWhileEitherIsOn) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& pair = f.sphere("Pair", {0, 0.5f, 500}, 0.5f, true, "coin");
    auto& box = pair.addComponent<BoxCollider>();
    box.setTrigger(true);
    auto& sphere = *pair.getComponent<SphereCollider>();
    GameObject& p = f.runner({0, 0.5f, 0}, false);
    f.listen(p, "runner");
    f.steps(1);
    // With the sphere off, the object must still be followed for the box's sake. Dropping it from
    // the tracked objects when one of its colliders goes off would leave the box at z 500 with no
    // event.
    sphere.setEnabled(false);
    pair.transform().setPosition({0, 0.5f, 0.2f});
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.tenter:coin/Pair"}) << "the box alone followed the move";
    // The sphere missed the move while it was off. It has to be placed afresh when it comes back,
    // or it would still stand at z 500 and give no enter beside the box's stay.
    sphere.setEnabled(true);
    f.steps(1);
    EXPECT_EQ(f.take(), (Lines{"runner.tstay:coin/Pair", "runner.tenter:coin/Pair"})) << "back on where its object is";
    pair.transform().setPosition({0, 0.5f, 300});
    f.steps(1);
    // The two lines read the same because they name the object; there is one for each collider.
    EXPECT_EQ(f.take(), (Lines{"runner.texit:coin/Pair", "runner.texit:coin/Pair"}));

    // Moved, then switched off and destroyed before the step looks at the move.
    pair.transform().setPosition({0, 0.5f, 0.2f});
    // The move is still pending when both colliders go off and the object is destroyed. The next
    // step must cope with that and report nothing for the pair, only the new sphere in the same
    // place.
    box.setEnabled(false);
    sphere.setEnabled(false);
    f.scene().destroy(pair);
    GameObject& other = f.sphere("Other", {0, 0.5f, 0.2f}, 0.5f, true, "coin");
    f.steps(2);
    EXPECT_EQ(f.take(), (Lines{"runner.tenter:coin/Other", "runner.tstay:coin/Other"}));
    (void)other;
}

TEST(PhysicsContacts, AColliderSwitchedBackOnIsAsItWasLeftWhileOff) {
    struct Case {
        const char* what;
        std::function<void(GameObject& wall, BoxCollider& box)> whileOff;
        Lines after;
    };
    // The clear cases follow from the wall's centre at z 2: a depth of 0.5 leaves z 1.75 to 2.25,
    // and a scale of 0.2 on a depth of 3 leaves z 1.7 to 2.3. The runner stands near z 0 by then,
    // its front at about z 0.5, so only a wall of the old size reaches it.
    const Case cases[] = {
        {"unchanged, it is met again", [](GameObject&, BoxCollider&) {}, {"runner.enter:ship/wall"}},
        {"made smaller, it is clear", [](GameObject&, BoxCollider& b) { b.setSize({1, 1, 0.5f}); }, {}},
        {"scaled down with its object, it is clear", [](GameObject& w, BoxCollider&) { w.transform().setLocalScale({1, 1, 0.2f}); }, {}},
        {"turned into a trigger, it is met as one", [](GameObject&, BoxCollider& b) { b.setTrigger(true); }, {"runner.tenter:ship/wall"}},
        {"moved away, it is where its object is", [](GameObject& w, BoxCollider&) { w.transform().setPosition({0, 1, 40}); }, {}},
    };
    // Switched off after it was met, or as soon as it was made (a pooled object
    // waiting for its first use has never been placed).
    for (bool metFirst : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(metFirst ? "met first" : "off from the start");
        PhysicsFixture f;
        setGravity({0, 0, 0});
        // Reaches from z 0.5 to 3.5: over the runner at z 1.5.
        GameObject& wall = f.box("wall", {0, 1, 2}, {1, 1, 3}, false, "ship");
        auto& box = *wall.getComponent<BoxCollider>();
        // Met first, the wall pushes the runner out through its near face (z 0.5):
        // off from the start, it stands just inside that face.
        GameObject& p = f.runner({0, 0.8f, metFirst ? 1.5f : 0.5f - 0.46f + 0.01f}, false);
        f.listen(p, "runner");
        if (metFirst) {
            f.steps(2);
            ASSERT_EQ(f.take(), (Lines{"runner.enter:ship/wall", "runner.stay:ship/wall"}));
        }
        // When the wall was not met first, no step has run yet, so the collider goes off before
        // physics has ever seen it switched on.
        box.setEnabled(false);
        // One step passes with the collider off before the change and one after it, so the change
        // arrives at a collider that is already out of the simulation and must be kept until it
        // returns.
        f.steps(1);
        c.whileOff(wall, box);
        f.steps(1);
        EXPECT_EQ(f.take(), Lines{}) << "switched off: no end event, nothing met";
        box.setEnabled(true);
        f.steps(1);
        EXPECT_EQ(f.take(), c.after);
    }
}

TEST(PhysicsContacts, AKinematicCarrierReportsToItselfNotToTheRunner) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 0.8f, 0}, false);
    f.listen(p, "runner");
    // The window travels with the runner, some way ahead of it.
    GameObject& window = f.scene().createObject("window", &p);
    window.transform().setLocalPosition({0, 0, 20});
    // The window's own body claims its box. Without it the box would belong to the runner's body,
    // as the head does in the child collider test, and the runner would hear the coin too.
    window.addComponent<Rigidbody>().setKinematic(true);
    auto& box = window.addComponent<BoxCollider>();
    box.setSize({8, 4, 10});
    box.setTrigger(true);
    f.listen(window, "window");
    f.sphere("Coin", {0, 1, 33}, 0.5f, true, "coin");
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{});
    // The window reaches from 15 to 25 ahead of the runner, and the coin's near side is at z 32.5.
    // After three moves the far end is at z 31, after four at z 33, so the enter comes in the
    // fourth step while the runner is only at z 8.
    for (int i = 0; i < 5; ++i) {
        p.transform().translate({0, 0, 2});  // the runner's forward motion
        f.steps(1);
    }
    Lines got = f.take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "window.tenter:coin/Coin");
    // Searching backwards from position 0 can match only at the start, so this asks that the line
    // begins with the window's name.
    for (const auto& line : got) EXPECT_EQ(line.rfind("window.", 0), 0u) << line;
    EXPECT_EQ(box.attachedRigidbody(), window.getComponent<Rigidbody>());
}

TEST(PhysicsContacts, ChangingTheCapsuleAtRunTimeChangesWhatItTouches) {
    PhysicsFixture f;
    setGravity({0, -40, 0});
    f.box("ground", {0, kGroundTop - 0.5f, 0}, {10, 1, 1000});
    GameObject& p = f.runner({0, 0.8f, 0});
    // A bar the standing runner's head reaches but the rolling one passes under.
    f.box("bar", {0, 1.3f, 0}, {4, 0.2f, 1}, true, "down");
    f.listen(p, "runner");
    f.steps(5);
    Lines got = f.take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "runner.tenter:down/bar"), 1);

    auto& cap = *p.getComponent<CapsuleCollider>();
    // The capsule's lowest point is now 0.95 below the object (0.45 plus half of 1), against 0.965
    // with the values set back further down (0.08 plus 0.885), which is why it rests 0.015 lower.
    // Its top drops to 0.785 - 0.45 + 0.5 = 0.835, under the bar's lower edge at 1.2.
    cap.setCenter({0, -0.45f, 0});
    cap.setHeight(1);
    f.steps(3);
    got = f.take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "runner.texit:down/bar"), 1);
    EXPECT_NEAR(p.transform().position().y, 0.8f - 0.015f, 2e-3f) << "the low capsule rests on the ground";

    // The top returns to 0.8 - 0.08 + 0.885 = 1.605, through the bar again, so a second trigger
    // begins. The taller capsule starts 0.015 into the ground and has to be pushed up.
    cap.setCenter({0, -0.08f, 0});
    cap.setHeight(1.77f);
    f.steps(3);
    got = f.take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "runner.tenter:down/bar"), 1);
    EXPECT_NEAR(p.transform().position().y, 0.8f, 2e-3f);
}

TEST(PhysicsContacts, ABodyAddedAtRunTimeTakesOverTheCollidersBelowIt) {
    // A wreck: a clone gets a body, its first child a box that starts disabled.
    PhysicsFixture f;
    setGravity({0, -40, 0});
    GameObject& ground = f.box("ground", {0, -0.5f, 0}, {20, 1, 100}, false, "mai");
    f.listen(ground, "ground");
    GameObject& wreck = f.scene().createObject("wreck");
    wreck.transform().setPosition({0, 3, 0});
    GameObject& part = f.scene().createObject("part", &wreck);
    part.transform().setLocalPosition({0, 0.5f, 0});
    f.steps(1);
    auto& rb = wreck.addComponent<Rigidbody>();
    auto& box = part.addComponent<BoxCollider>();
    // Switched off before any step runs, so the body starts out with no shape and must still move
    // by its velocity and gravity.
    box.setEnabled(false);
    rb.setVelocity({0, 5, 0});
    f.steps(10);
    EXPECT_GT(wreck.transform().position().y, 3.0f) << "flies up with no collider at all";
    box.setEnabled(true);
    f.steps(100);
    EXPECT_NEAR(wreck.transform().position().y, 0, 1e-3f) << "the child's box rests on the ground";
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    const Lines got = f.take();
    ASSERT_FALSE(got.empty());
    // The line names the part that carries the collider, not the wreck that carries the body.
    EXPECT_EQ(got[0], "ground.enter:Untagged/part");

    // Without its body the box is static again and stays where it is.
    f.scene().destroy(rb);
    // Destroying takes effect at the end of a frame, so steps have to pass before the box is seen
    // without its body.
    f.steps(3);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    f.take();
    wreck.transform().setPosition({0, 10, 0});
    f.steps(5);
    EXPECT_EQ(wreck.transform().position().y, 10.0f);
    EXPECT_EQ(f.take(), Lines{}) << "static against static: no events, no end either";
}

TEST(PhysicsContacts, TurningASolidIntoATriggerSwapsTheKindOfContactSilently) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& block = f.box("block", {0, 0.8f, 0.9f}, {2, 2, 1}, false, "ship");
    GameObject& p = f.runner({0, 0.8f, 0}, false);
    f.listen(p, "runner");
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.enter:ship/block"});
    // The block's near face is at z 0.4 and the runner's front was at 0.46, so the first step has
    // pushed them apart until they just touch. That touch must still count as an overlap for the
    // trigger to begin.
    block.getComponent<Collider>()->setTrigger(true);
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.tenter:ship/block"}) << "no solid end; the overlap begins as a trigger";
}

TEST(PhysicsContacts, APhysicsStepWaitResumesAfterThatStepsEvents) {
    struct Watcher : Component {
        int entered = 0;
        std::vector<int> seenAfterSteps;
        void onTriggerEnter(Collider&) override { ++entered; }
        Task watch() {
            for (int i = 0; i < 3; ++i) {
                co_await wait::physicsStep();
                seenAfterSteps.push_back(entered);
            }
        }
    };
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& p = f.runner({0, 0.5f, 0}, false);
    auto& w = p.addComponent<Watcher>();
    w.startTask(w.watch());
    f.sphere("Coin", {0, 0.5f, 0}, 0.5f, true, "coin");
    f.steps(3);
    // The enter happens in the first step. A wait that resumed before the events were delivered
    // would have recorded 0 first.
    EXPECT_EQ(w.seenAfterSteps, (std::vector<int>{1, 1, 1}));
}

TEST(PhysicsContacts, ShapesFollowTheScaleOfTheirObjects) {
    PhysicsFixture f;
    setGravity({0, 0, 0});
    GameObject& group = f.scene().createObject("group");
    GameObject& wall = f.box("wall", {0, 1, 3}, {1, 1, 1}, false, "ship");
    // The group is still at the origin with scale 1, so taking the wall in leaves it at z 3. From
    // here on, scaling the group changes both the wall's place and its depth.
    wall.transform().setParent(&group.transform());
    GameObject& p = f.runner({0, 0.8f, 1.5f}, false);
    f.listen(p, "runner");
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{}) << "a unit box at z 3 is clear of the runner";
    group.transform().setLocalScale({1, 1, 3});  // the wall now spans z 7.5 to 10.5, at z 9
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{});
    group.transform().setLocalScale({1, 1, 0.5f});  // z 1.25 to 1.75, at z 1.5
    f.steps(1);
    EXPECT_EQ(f.take(), Lines{"runner.enter:ship/wall"});
}

// Stays are delivered only to classes with a stay hook: one listening alone,
// on either side, on the collider's own object or on its body's, still hears
// one every step.
TEST(PhysicsContacts, AStayReachesItsListenerWhereverItSitsWhenNothingElseListens) {
    struct Case {
        const char* what;
        bool onCoin;       // the listener is on the coin; else on the runner's side
        bool childCapsule; // the runner's capsule is on a child of its body
        Lines step;
    };
    const Case cases[] = {
        {"on the trigger", true, false, {"coin.tstay:Player/Player"}},
        {"on the body, its collider on it", false, false, {"runner.tstay:coin/Coin"}},
        {"on the body, its collider on a child", false, true, {"runner.tstay:coin/Coin"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhysicsFixture f;
        setGravity({0, 0, 0});
        GameObject& coin = f.sphere("Coin", {0, 0.5f, 0}, 0.5f, true, "coin");
        GameObject& p = f.runner({0, 0.5f, 0}, false);
        if (k.childCapsule) {
            // The capsule is switched off so that the child's sphere is the only shape that can
            // touch the coin, and the stay has to find its way up to the body's object.
            p.getComponent<CapsuleCollider>()->setEnabled(false);
            GameObject& part = f.scene().createObject("Player", &p);
            part.tag = "Player";
            part.addComponent<SphereCollider>().setRadius(0.46f);
        }
        f.listen(k.onCoin ? coin : p, k.onCoin ? "coin" : "runner");
        f.steps(1);
        // The first step begins the contact; its lines are dropped so that the loop compares stays
        // alone.
        f.take();
        for (int i = 0; i < 5; ++i) {
            f.steps(1);
            EXPECT_EQ(f.take(), k.step) << "step " << i;
        }
    }
}

// A kinematic body is put where it goes: against a static solid it has
// nothing to solve and reports nothing; wherever a trigger is on either side,
// or the body is dynamic, they meet as before.
TEST(PhysicsContacts, AKinematicBodyMeetsStaticTriggersButNotStaticSolids) {
    struct Case {
        const char* what;
        bool kinematic, bodyTrigger, staticTrigger;
        Lines first;  // what the first step reports
    };
    const Case cases[] = {
        {"kinematic solid, static solid", true, false, false, {}},
        {"kinematic solid, static trigger", true, false, true, {"wall.tenter:Untagged/car", "car.tenter:Untagged/wall"}},
        {"kinematic trigger, static solid", true, true, false, {"wall.tenter:Untagged/car", "car.tenter:Untagged/wall"}},
        {"dynamic solid, static solid", false, false, false, {"wall.enter:Untagged/car", "car.enter:Untagged/wall"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhysicsFixture f;
        setGravity({0, 0, 0});
        GameObject& wall = f.box("wall", {0, 0, 0}, {2, 2, 2}, k.staticTrigger);
        f.listen(wall, "wall");
        // The car spans z 0.5 to 2.5 and the wall ends at z 1, so they overlap by 0.5 from the
        // start. An empty result therefore means the pair was passed over, not that it failed to
        // meet.
        GameObject& car = f.box("car", {0, 0, 1.5f}, {2, 2, 2}, k.bodyTrigger);
        car.addComponent<Rigidbody>().setKinematic(k.kinematic);
        f.listen(car, "car");
        f.steps(1);
        EXPECT_EQ(f.take(), k.first);
    }
}
