// The track's pickup pool: pickups taken off the track wait for their next
// place instead of being destroyed, and none is left lying far behind.
#include <functional>
#include <string>

#include "boost/Itemmaxspeed.h"
#include "boost/Slideraxspeed.h"
#include "boost/goodCPU.h"
#include "platform/physics/Physics.h"
#include "runstate/Tags.h"
#include "track/Intheitem.h"
#include "TrackFixture.h"

namespace {

using host::GameObject;
using host::vec3;

// The scalar part comes first, so this is the identity rotation.
const host::quat kUpright(1, 0, 0, 0);

struct Pickups : TrackFixture {
    host::Collider& collider(GameObject& o) { return *o.getComponent<host::Collider>(); }
};

TEST_F(Pickups, APickupTakenOffTheTrackIsLaidAgainInsteadOfBuilt) {
    holdFlow();
    Makesupway& m = gen();
    // Counted before the first take(), so an equal count afterwards shows that the pickup came
    // from the pool and was not instantiated.
    const std::size_t objects = h.scene().objects().size();
    GameObject& key = m.pickups.take(m.makeitemkey, vec3(0, 0.7f, 300), kUpright);
    EXPECT_EQ(h.scene().objects().size(), objects) << "the first pickups of each kind are built with the coin pool";
    EXPECT_TRUE(key.activeSelf());
    EXPECT_EQ(key.tag, tags::key);
    h.frames(2);
    // Switched on by hand so that the later check proves take() switches it off again, rather than
    // finding it still off from the first time.
    key.getComponent<Intheitem>()->setEnabled(true);

    // The Ref can be tested after the object is gone, which the plain reference cannot. The frame
    // after the removal gives a deferred destroy time to show.
    host::Ref<GameObject> ref = &key;
    Makesupway::removePickup(key);
    h.frames(1);
    ASSERT_TRUE(ref) << "kept, not destroyed";
    EXPECT_FALSE(onTrack(ref));
    EXPECT_FALSE(m.pickups.holds(key));

    // Position and height both differ from the first take, so a pickup handed out without being
    // moved would fail the position check.
    GameObject& next = m.pickups.take(m.makeitemkey, vec3(2.5f, 4, 420), kUpright);
    EXPECT_EQ(&next, &key) << "the waiting one is laid again";
    EXPECT_TRUE(next.activeSelf());
    EXPECT_EQ(next.transform().position(), vec3(2.5f, 4, 420));
    EXPECT_FALSE(next.getComponent<Intheitem>()->enabled()) << "off until the activation window meets it";
    EXPECT_TRUE(m.pickups.holds(next));

    // Kinds are kept apart.
    Makesupway::removePickup(next);
    // The key given back just above is waiting now, so a pool that ignored the kind could hand it
    // out here.
    GameObject& box = m.pickups.take(m.makeitembox, vec3(0, 0.7f, 440), kUpright);
    EXPECT_NE(&box, &key);
    EXPECT_EQ(box.tag, tags::hopqua);

    // One destroyed by someone else while it waited is skipped, not handed out.
    const std::size_t waiting = m.pickups.waiting();
    // `key` and `next` name this same object, so neither may be used after the destroy.
    h.scene().destroy(key);
    h.frames(1);
    GameObject& fresh = m.pickups.take(m.makeitemkey, vec3(0, 0.7f, 460), kUpright);
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_FALSE(fresh.destroying());
    EXPECT_EQ(fresh.tag, tags::key);
    // A bound rather than an exact count: the dead entry may be dropped and another waiting key
    // may be handed out, but taking one must not make the pool grow.
    EXPECT_LE(m.pickups.waiting(), waiting);
}

// Each way a pickup leaves the track hands it back to the pool.
TEST_F(Pickups, EveryWayOffTheTrackGivesThePickupBack) {
    holdFlow();
    Makesupway& m = gen();
    Playermuving& runner = *Playermuving::player;
    Itemmaxspeed& smash = *Slideraxspeed::instance->_showmaxspeed->getComponent<Itemmaxspeed>();
    const struct {
        const char* way;
        host::Template Makesupway::*kind;
        std::function<void(Pickups&, GameObject&)> remove;
    } cases[] = {
        {"leaving the activation window", &Makesupway::makeitemkey,
         [](Pickups&, GameObject& o) { goodCPU::intance->onTriggerExit(*o.getComponent<host::Collider>()); }},
        {"leaving the pickup window", &Makesupway::makeitembox,
         [](Pickups&, GameObject& o) {
             goodCPU::intance->gameObject().getComponent<GoddCPUshow>()->onTriggerExit(*o.getComponent<host::Collider>());
         }},
        {"the run stopping", &Makesupway::makeitemhutcoin,
         [](Pickups& t, GameObject& o) {
             // take() leaves this component off, so it has to be on before the run stops for it to
             // react during the frame.
             o.getComponent<Intheitem>()->setEnabled(true);
             Playermuving::isplay = false;
             t.h.frames(1);
         }},
        {"collected by the runner", &Makesupway::makeitemnhay,
         [&runner](Pickups&, GameObject& o) {
             // The run is on only around this call, so no frame passes with it on and the later
             // cases start with it off.
             Playermuving::isplay = true;
             runner.onTriggerEnter(*o.getComponent<host::Collider>());
             Playermuving::isplay = false;
         }},
        {"met by the dash", &Makesupway::makeitembay,
         [&smash](Pickups&, GameObject& o) { smash.onTriggerEnter(*o.getComponent<host::Collider>()); }},
        {"the clean-up after a crash", &Makesupway::makeitemvan,
         [&m](Pickups& t, GameObject& o) {
             // take() does not list the pickup itself, so it is added by hand for the clean-up to
             // find.
             m.ManagerAllitem.emplace_back(o);
             m.Deletecoin();
             t.h.frames(2);
             EXPECT_TRUE(m.ManagerAllitem.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        GameObject& o = m.pickups.take(m.*c.kind, vec3(0, 0.7f, 900), kUpright);
        h.frames(1);
        // Read after take(), which may itself lower the count. With 5 waiting here, 6 must wait
        // after the removal; 7 would mean the same pickup was given back twice.
        const std::size_t waiting = m.pickups.waiting();
        host::Ref<GameObject> ref = &o;
        c.remove(*this, o);
        h.frames(1);
        // Stops the test here if the object is gone, because the checks below use `o` itself.
        ASSERT_TRUE(ref) << "destroyed instead of kept";
        EXPECT_FALSE(onTrack(ref));
        EXPECT_FALSE(m.pickups.holds(o));
        EXPECT_EQ(m.pickups.waiting(), waiting + 1);
    }
}

// The windows leave double coins where they lie; laying the next stretch takes
// back whatever lies far behind the runner, listed by the layouts or loose at
// a flight trail's end.
TEST_F(Pickups, PickupsLeftFarBehindGoBackWhenTheNextStretchIsLaid) {
    finishStartUp();
    holdFlow();
    Makesupway& m = gen();
    const float runnerZ = 2000;
    putRunnerAt(runnerZ);
    Makesupway::checkshowx = 100000;  // nothing is laid meanwhile
    h.frames(1);
    // With the runner at 2000 these lie at 1800, 1919, 1921, 1980 and 2040. The rows at 81 and 79
    // pin the cut-off between those two distances, and the last one lies ahead of the runner.
    const struct { float behind; bool listed; bool kept; } cases[] = {
        {200, true, false}, {81, false, false}, {79, true, true}, {20, false, true}, {-40, true, true},
    };
    std::vector<host::Ref<GameObject>> laid;
    for (const auto& c : cases) {
        GameObject& o = m.pickups.take(m.makeitemx2coin, vec3(0, 14.5f, runnerZ - c.behind), kUpright);
        if (c.listed) m.ManagerAllitem.emplace_back(o);
        laid.emplace_back(o);
    }
    h.frames(5);
    // Without this check, a pickup removed too early by something else would pass for one taken
    // back by the laying.
    for (auto& o : laid) ASSERT_TRUE(onTrack(o)) << "the windows are off out of a run and nothing took them yet";

    // Brought down from 100000 to the runner's own position, this lets the next frame lay a
    // stretch, and the taking back happens with it.
    Makesupway::checkshowx = runnerZ;
    h.frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(onTrack(laid[i]), cases[i].kept) << cases[i].behind << " behind";
        const bool listed = std::find(m.ManagerAllitem.begin(), m.ManagerAllitem.end(), laid[i]) != m.ManagerAllitem.end();
        // A listed pickup must leave the list when it is taken back, and a loose one must not get
        // into it: only the rows at 79 and -40 are expected there.
        EXPECT_EQ(listed, cases[i].listed && cases[i].kept) << cases[i].behind << " behind";
    }
}

}  // namespace
