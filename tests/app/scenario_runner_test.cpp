/*
 * Runs whole scripts through parseScript and runScript on a real engine that holds an empty scene,
 * then judges them by the exit code, the JSON lines, the error text and the engine state left
 * behind. Tests that need to see or cause something inside a frame put a small component into the
 * scene before the script starts. Where a test runs several scripts on one Runner, the frame
 * count, the profile and both output streams carry over. Later checks there either read the newest
 * JSON line or search the collected error text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CoreProbes.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UISystem.h"

using host::Json;

namespace {

// Writes what the pointer, the keys and the focus did in each frame.
struct InputRecorder : host::Component {
    // Borrowed, not owned. It has to be set before the first frame, because update writes through
    // it without a check.
    std::vector<std::string>* out = nullptr;
    // Adds exactly one entry per frame. The words come in a fixed order, so the first frame of a
    // tap at 100,200 reads "press held 100,200" and its second "release 100,200".
    void update() override {
        const host::Input& in = host::input();
        std::ostringstream s;
        if (in.pointer.pressed) s << "press ";
        if (in.pointer.released) s << "release ";
        if (in.pointer.held) s << "held ";
        if (in.pressed(host::Key::Space)) s << "space ";
        // The position is written even when nothing is pressed, so an idle frame still leaves an
        // entry such as "30,40".
        s << in.pointer.position.x << ',' << in.pointer.position.y;
        out->push_back(s.str());
    }
    // Comes on top of the entry from update: losing the focus for one frame gives two entries,
    // "paused" and then the position.
    void onApplicationPause(bool paused) override { out->push_back(paused ? "paused" : "resumed"); }
};

// Writes one diagnostic line in its second frame.
struct LogOnce : host::Component {
    int frames = 0;
    void update() override {
        // The count goes up before the test, so frame 1 stays silent, frame 2 logs and later
        // frames never match again.
        if (++frames == 2) host::log("once");
    }
};

// The runner on an empty scene with the core probes and an in-memory profile.
struct Runner {
    // The scene must be registered before it is loaded by name. Tests that add objects rely on it
    // being loaded by the time the constructor returns.
    Runner() {
        engine.log().echo = false;
        engine.setStore(host::SqliteStore::memory());
        app::registerCoreProbes(engine);
        engine.registerScene("empty", [](host::Scene&) {});
        engine.loadScene("empty");
    }
    // Only for text that parses: a script meant to fail must fail while running, since a parse
    // error already counts as a test failure here. Returns the exit code of runScript. Output is
    // appended to out and err, so a second call adds to what the first one left.
    int run(const std::string& text) {
        app::Script script;
        app::ScriptError error;
        EXPECT_TRUE(app::parseScript(text, script, error)) << error.text();
        return app::runScript(engine, script, app::RunnerSettings{}, out, err);
    }
    // The JSON lines printed so far.
    std::vector<Json> lines() const {
        // Reads the whole stream from its start on each call, so the lines of earlier runs come
        // first. A line that is not JSON is reported but still takes its place, which keeps the
        // later indexes right.
        std::vector<Json> v;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            Json j;
            EXPECT_TRUE(Json::parse(line, j)) << line;
            v.push_back(j);
        }
        return v;
    }
    // Falls back to a default Json when nothing was printed, because back() on an empty vector is
    // undefined.
    Json last() const {
        auto v = lines();
        return v.empty() ? Json() : v.back();
    }
    // The recorder keeps the address of this Runner's vector, so the Runner has to stay where it
    // is. Call this before run, or the first frames go unrecorded.
    void recordInput() { engine.scene().createObject("recorder").addComponent<InputRecorder>().out = &recorded; }
    host::Engine engine;
    std::ostringstream out, err;
    // Stays empty unless recordInput was called.
    std::vector<std::string> recorded;
};

} // namespace

TEST(ScenarioRunner, TenFramesThenASnapshotShowsFrameTenAndEveryCoreProbe) {
    Runner r;
    ASSERT_EQ(r.run("frames 10\nsnapshot ten frames"), app::kExitOk) << r.err.str();
    const Json s = r.last();
    EXPECT_EQ(s["label"].asString(), "ten frames");
    // The dot is part of the key: a snapshot is one flat object, without a nested "time" object
    // inside it.
    EXPECT_DOUBLE_EQ(s["time.frame"].asNumber(), 10);
    // Frames advance by a fixed 1/60 s, so ten of them make about 0.1667 s.
    EXPECT_NEAR(s["time.t"].asNumber(), 10.0 / 60, 1e-6);
    EXPECT_DOUBLE_EQ(s["time.scale"].asNumber(), 1);
    EXPECT_FALSE(s["run.isplay"].asBool());
    EXPECT_DOUBLE_EQ(s["run.speed"].asNumber(), 15);
    EXPECT_TRUE(s["run.score"].isNumber());
    EXPECT_TRUE(s["run.coins"].isNumber());
    for (const char* flag : {"giay", "x2coin", "hutcoin", "baycoin", "van", "baylongcoin", "box", "usingbayitembuy"})
        EXPECT_TRUE(s[std::string("flags.") + flag].isBool()) << flag;
    EXPECT_TRUE(s["log"].isArray());
}

TEST(ScenarioRunner, EachSnapshotCarriesTheLogLinesSinceThePreviousOne) {
    Runner r;
    host::log("before the first");
    ASSERT_EQ(r.run("snapshot a\nsnapshot b"), app::kExitOk);
    const auto v = r.lines();
    // Must stop the test on failure, since v[0] and v[1] are read next.
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(v[0]["log"].asArray().size(), 1u);
    EXPECT_EQ(v[0]["log"].asArray()[0].asString(), "before the first");
    EXPECT_TRUE(v[1]["log"].asArray().empty());
}

TEST(ScenarioRunner, LoggedTakesTheExpectedLinesAndLeavesTheOthersToTheNextSnapshot) {
    Runner r;
    // The two expected lines lie on either side of this one, so each "logged" command has to take
    // out just its match. Dropping everything up to the match would lose this line as well.
    host::log("pause, saved time scale 0");
    host::log("something else");
    host::log("resume at time scale 0.8");
    ASSERT_EQ(r.run("logged pause\nlogged resume\nsnapshot"), app::kExitOk) << r.err.str();
    const Json::Array log = r.last()["log"].asArray();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].asString(), "something else");

    // Here the only line holds "resume" and not "pause", so the first command already fails and
    // the snapshot is never reached.
    Runner missing;
    host::log("resume at time scale 0.8");
    EXPECT_EQ(missing.run("logged pause\nsnapshot never"), app::kExitUsage);
    EXPECT_EQ(missing.err.str(), "script:1: no diagnostic line holds \"pause\"\n");
}

TEST(ScenarioRunner, LinesNoSnapshotTookGoToStderrAtTheEnd) {
    Runner s;
    s.engine.log().echo = true;
    // Replaces the empty scene with one that logs in its second frame. The snapshot runs before
    // that, so no later snapshot can pick the line up and it has to come out at the end of the
    // run.
    s.engine.registerScene("logs", [](host::Scene& sc) { sc.createObject("x").addComponent<LogOnce>(); });
    s.engine.loadScene("logs");
    ASSERT_EQ(s.run("snapshot first\nframes 2"), app::kExitOk);
    EXPECT_EQ(s.err.str(), "once\n");
}

TEST(ScenarioRunner, UntilStepsFramesUntilTheConditionHoldsOrTimesOut) {
    Runner r;
    // The count starts at 0, so this steps 30 frames. The next run on the same engine starts from
    // frame 30.
    ASSERT_EQ(r.run("until time.frame >= 30\nsnapshot"), app::kExitOk) << r.err.str();
    EXPECT_DOUBLE_EQ(r.last()["time.frame"].asNumber(), 30);
    // A condition that already holds steps no frame.
    ASSERT_EQ(r.run("until time.frame == 30 timeout 0\nsnapshot"), app::kExitOk);
    EXPECT_DOUBLE_EQ(r.last()["time.frame"].asNumber(), 30);

    // Half a second at 60 frames a second, then the failure names the line.
    Runner t;
    EXPECT_EQ(t.run("frames 1\nuntil run.isplay == true timeout 0.5\nsnapshot never"), app::kExitUsage);
    // rfind with position 0 can match only at the very start, which makes it a "starts with" test.
    // The rest of the message may then change without breaking this check.
    EXPECT_EQ(t.err.str().rfind("script:2: timed out after 0.5 s", 0), 0u) << t.err.str();
    EXPECT_NE(t.err.str().find("it is false"), std::string::npos) << t.err.str();
    // One frame from "frames 1" plus 0.5 s * 60 = 30 frames of waiting.
    EXPECT_EQ(t.engine.time().frameCount(), 31u);
    EXPECT_TRUE(t.lines().empty()) << "the run stops at the failing line";
}

// A standing check holds at every frame of every later command until `always
// off`; the first frame that breaks it stops the script at once, with the
// check's line and the frame.
TEST(ScenarioRunner, AlwaysChecksEveryFrameUntilSwitchedOff) {
    Runner r;
    // The frames go 10, then 19, which still satisfies "< 20", then 24 after five more. If the
    // check were still on, frame 20 would end the script.
    ASSERT_EQ(r.run("always time.frame < 20\nframes 10\nuntil time.frame >= 19\nalways off\nframes 5\nsnapshot"),
              app::kExitOk)
        << r.err.str();
    EXPECT_DOUBLE_EQ(r.last()["time.frame"].asNumber(), 24);

    Runner t;
    EXPECT_EQ(t.run("frames 2\nalways time.frame <= 5\nwait 1\nsnapshot never"), app::kExitUsage);
    EXPECT_EQ(t.err.str().rfind("script:2: broken at frame 6: time.frame <= 5 (it is 6)", 0), 0u) << t.err.str();
    EXPECT_EQ(t.engine.time().frameCount(), 6u) << "no frame runs past the broken one";
    EXPECT_TRUE(t.lines().empty());

    // A check that does not hold when it is set is a failure of its own line.
    Runner u;
    EXPECT_EQ(u.run("frames 3\nalways time.frame == 0"), app::kExitUsage);
    EXPECT_EQ(u.err.str().rfind("script:2: time.frame == 0 does not hold (it is 3)", 0), 0u) << u.err.str();
}

TEST(ScenarioRunner, UntilIndexesArrayProbes) {
    Runner r;
    host::Engine* e = &r.engine;
    // At frame f the probe gives [f, 2f], so element 1 first reaches 20 at frame 10. The lambda
    // captures a plain pointer to the engine that owns the probe.
    r.engine.probes().add("test.pair", [e] {
        const double f = static_cast<double>(e->time().frameCount());
        return Json(Json::Array{Json(f), Json(2 * f)});
    });
    ASSERT_EQ(r.run("until test.pair[1] >= 20\nsnapshot"), app::kExitOk) << r.err.str();
    EXPECT_DOUBLE_EQ(r.last()["time.frame"].asNumber(), 10);
    // Past the end reads as null, which never compares as a number.
    EXPECT_EQ(r.run("until test.pair[2] >= 0 timeout 0.1"), app::kExitUsage);
}

TEST(ScenarioRunner, UntilReadsMembersOfObjectProbesAfterTheLastDot) {
    Runner r;
    host::Engine* e = &r.engine;
    // At frame f the height is f and the centre is [0, -f]. The first wait therefore ends at frame
    // 12 and the second, which adds an index to the member, at frame 15.
    r.engine.probes().add("test.shape", [e] {
        const double f = static_cast<double>(e->time().frameCount());
        return Json(Json::Members{{"height", Json(f)}, {"centre", Json(Json::Array{Json(0.0), Json(-f)})}});
    });
    ASSERT_EQ(r.run("until test.shape.height >= 12\nuntil test.shape.centre[1] <= -15\nsnapshot"), app::kExitOk)
        << r.err.str();
    EXPECT_DOUBLE_EQ(r.last()["time.frame"].asNumber(), 15);
    // A member that is not there, or a dot into a value that is no object, names the probe.
    EXPECT_EQ(r.run("until test.shape.width == 1 timeout 0"), app::kExitUsage);
    EXPECT_NE(r.err.str().find("no probe test.shape.width"), std::string::npos) << r.err.str();
    EXPECT_EQ(r.run("until time.frame.x == 1 timeout 0"), app::kExitUsage);
    // err still holds the message of the run before, so the text is searched for and not compared
    // as a whole.
    EXPECT_NE(r.err.str().find("no probe time.frame.x"), std::string::npos) << r.err.str();
}

TEST(ScenarioRunner, SetChangesSettableProbesAndTheWaitsUseUnscaledTime) {
    Runner r;
    // The first three values differ from those an untouched Runner shows (scale 1, not playing,
    // speed 15), so the snapshot can match only if the commands took effect.
    ASSERT_EQ(r.run("set time.scale 0\nset run.isplay true\nset run.speed 5.5\nset flags.van true\n"
                    "wait 1\nsnapshot"),
              app::kExitOk)
        << r.err.str();
    const Json s = r.last();
    EXPECT_DOUBLE_EQ(s["time.scale"].asNumber(), 0);
    EXPECT_DOUBLE_EQ(s["time.frame"].asNumber(), 60) << "wait counts unscaled seconds";
    EXPECT_DOUBLE_EQ(r.engine.time().time(), 0) << "scaled time is frozen";
    EXPECT_TRUE(s["run.isplay"].asBool());
    EXPECT_DOUBLE_EQ(s["run.speed"].asNumber(), 5.5);
    EXPECT_TRUE(s["flags.van"].asBool());
}

TEST(ScenarioRunner, StoreCommandsWriteTheProfileAndShowAsStoreProbes) {
    Runner r;
    // The quotes group the two words and are not stored. Two snapshots are needed to see the key
    // both before and after it is deleted.
    ASSERT_EQ(r.run("store int coin 42\nstore string nowcharacter \"nv gau\"\nstore int key 3\nsnapshot\n"
                    "store delete key\nsnapshot"),
              app::kExitOk)
        << r.err.str();
    const auto v = r.lines();
    EXPECT_DOUBLE_EQ(v[0]["store.coin"].asNumber(), 42);
    EXPECT_EQ(v[0]["store.nowcharacter"].asString(), "nv gau");
    EXPECT_DOUBLE_EQ(v[0]["store.key"].asNumber(), 3);
    EXPECT_TRUE(v[1]["store.key"].isNull()) << "a deleted key is no longer listed";
    // Asks the store itself, so the test does not depend on the probes alone.
    EXPECT_FALSE(r.engine.store().hasKey("key"));
    EXPECT_EQ(r.engine.store().getInt("coin"), 42);
    // A key not written yet can be waited for.
    EXPECT_EQ(r.run("until store.best == 0 timeout 0"), app::kExitUsage);
    // The value was written by the first run and is still there. With timeout 0 the condition has
    // to hold without stepping a frame.
    EXPECT_EQ(r.run("until store.coin == 42 timeout 0"), app::kExitOk);
}

TEST(ScenarioRunner, PointerKeyAndFocusCommandsReachTheFrames) {
    Runner r;
    r.recordInput();
    ASSERT_EQ(r.run("tap 100 200\npress 10 20\nmove 30 40\nrelease\nkey space\nfocus lost\nfocus gained"),
              app::kExitOk)
        << r.err.str();
    // Ten entries from eight frames: the two focus changes each add one besides the frame's own.
    // The pointer stays at 30,40 after the release, so that position shows up in the key and focus
    // frames too.
    const std::vector<std::string> expected = {
        "press held 100,200", "release 100,200",            // tap: one frame down, one frame up
        "press held 10,20",   "held 30,40", "release 30,40",  // press, move, release
        "space 30,40",                                       // key
        "paused",             "30,40",                       // focus lost
        "resumed",            "30,40",                       // focus gained
    };
    EXPECT_EQ(r.recorded, expected);
}

TEST(ScenarioRunner, SwipesDragFromTheMiddlePastTheThresholdBelowTheHudStrip) {
    // Unit vectors in pointer coordinates, where y grows upwards.
    const struct {
        const char* dir;
        host::vec2 sign;
    } cases[] = {{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
    for (const auto& c : cases) {
        // A new Runner for each direction, so that the first entry is the start of this swipe.
        Runner r;
        r.recordInput();
        ASSERT_EQ(r.run(std::string("swipe ") + c.dir), app::kExitOk) << r.err.str();
        ASSERT_GE(r.recorded.size(), 3u);
        EXPECT_EQ(r.recorded.front(), "press held 640,360") << c.dir;
        const std::string& end = r.recorded.back();
        // The drag has to finish with a release, and sscanf must read both numbers before x and y
        // mean anything.
        ASSERT_EQ(end.rfind("release ", 0), 0u) << end;
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(end.c_str(), "release %f,%f", &x, &y), 2);
        const host::vec2 d = host::vec2(x, y) - host::vec2(640, 360);
        // The dot product is the distance travelled in the wanted direction. It has to exceed
        // twice 1280 / 15, about 170.7 pixels.
        EXPECT_GT(glm::dot(d, c.sign), 2 * 1280.0f / 15) << c.dir << ": not far past the threshold";
        // Swapping the components of an axis vector gives the other axis, (0, 1) becoming (1, 0),
        // so this is the sideways drift.
        EXPECT_FLOAT_EQ(glm::dot(d, host::vec2(c.sign.y, c.sign.x)), 0) << c.dir;
        // The strip is the top eighth, from y = 630. An upward swipe from 360 must therefore end
        // between about 530.7 and 630.
        EXPECT_LT(y, 720 - 720 / 8) << c.dir << ": into the HUD strip";
        // Dragged over several frames, held all along.
        for (std::size_t k = 1; k + 1 < r.recorded.size(); ++k)
            EXPECT_EQ(r.recorded[k].rfind("held ", 0), 0u) << c.dir << ": " << r.recorded[k];
        // With the press and the release at the two ends, four entries mean at least two held
        // frames between them.
        EXPECT_GE(r.recorded.size(), 4u);
    }
}

namespace {
// Counts button callbacks. It sits on an object of its own, so switching a button off leaves its
// counter active.
struct Presses : host::Component {
    int count = 0;
    void press() { ++count; }
};
} // namespace

TEST(ScenarioRunner, TapUiPressesTheCentreOfTheActiveElementOfThatName) {
    Runner r;
    host::Scene& s = r.engine.scene();
    host::GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::RectTransform>().stretch();
    // An inactive element of the same name comes first: it must be skipped.
    host::GameObject& off = s.createObject("Play", &canvas);
    off.addComponent<ui::RectTransform>().place({0.1f, 0.1f}, {50, 50});
    Presses& offPresses = s.createObject("hidden").addComponent<Presses>();
    off.addComponent<ui::Button>(host::vec4(1), ui::Binding<>(offPresses, &Presses::press));
    off.setActive(false);
    host::GameObject& on = s.createObject("Play", &canvas);
    // Placed well away from the inactive button, so a press meant for one cannot land on the
    // other.
    on.addComponent<ui::RectTransform>().place({0.8f, 0.2f}, {120, 60});
    Presses& onPresses = s.createObject("shown").addComponent<Presses>();
    on.addComponent<ui::Button>(host::vec4(1), ui::Binding<>(onPresses, &Presses::press));
    // References into the components, so they show the counts after the script has run.
    const int &hidden = offPresses.count, &shown = onPresses.count;

    ASSERT_EQ(r.run("tapui Play"), app::kExitOk) << r.err.str();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);

    // Now both elements of that name are inactive, and the command must fail instead of falling
    // back to one of them.
    on.setActive(false);
    EXPECT_EQ(r.run("tapui Play"), app::kExitUsage);
    EXPECT_EQ(r.err.str(), "script:1: no active UI element Play\n");
}

TEST(ScenarioRunner, ObjectPrintsTheFirstObjectOfThatNameActiveOrNot) {
    Runner r;
    host::GameObject& o = r.engine.scene().createObject("Train");
    // The tags tell the two objects of the same name apart: "ship" belongs to the one created
    // first.
    o.tag = "ship";
    o.transform().setPosition({1, 2, 30});
    o.transform().setEulerAngles({0, 90, 0});
    o.setActive(false);
    r.engine.scene().createObject("Train").tag = "other";
    ASSERT_EQ(r.run("object Train"), app::kExitOk) << r.err.str();
    const Json j = r.last();
    EXPECT_EQ(j["object"].asString(), "Train");
    EXPECT_EQ(j["tag"].asString(), "ship");
    EXPECT_FALSE(j["active"].asBool());
    ASSERT_EQ(j["pos"].asArray().size(), 3u);
    EXPECT_NEAR(j["pos"].asArray()[2].asNumber(), 30, 1e-5);
    EXPECT_NEAR(j["euler"].asArray()[1].asNumber(), 90, 1e-3);
    // The object is kept as an ordered list of pairs, so front() is the key printed first.
    EXPECT_EQ(j.asObject().front().first, "object") << "keys in the documented order";
}

struct FailingLine {
    const char* script;
    const char* message;  // the whole line written to stderr
};

TEST(ScenarioRunner, ALineThatFailsStopsTheRunWithItsNumber) {
    const FailingLine cases[] = {
        {"frames 1\nuntil no.such.probe == 1", "script:2: no probe no.such.probe\n"},
        {"until time.scale[0] == 1", "script:1: probe time.scale is not an array\n"},
        {"set run.score 5", "script:1: probe run.score cannot be set\n"},
        {"set no.such.probe 5", "script:1: no probe no.such.probe\n"},
        {"set time.scale fast", "script:1: probe time.scale does not take \"fast\" (it takes 0 to 100)\n"},
        {"set time.scale 101", "script:1: probe time.scale does not take 101 (it takes 0 to 100)\n"},
        {"set run.speed 1e300", "script:1: probe run.speed does not take 1e+300 (it takes 0 to 1000)\n"},
        {"set run.speed -1", "script:1: probe run.speed does not take -1 (it takes 0 to 1000)\n"},
        {"set run.isplay 1", "script:1: probe run.isplay does not take 1\n"},
        {"object Nobody", "script:1: no object Nobody\n"},
        {"snapshot\n\nteleport 0 1 2", "script:3: the runner did not appear within 30 s\n"},
    };
    for (const FailingLine& c : cases) {
        // err must start empty, because the whole stream is compared with a single message.
        Runner r;
        EXPECT_EQ(r.run(c.script), app::kExitUsage) << c.script;
        EXPECT_EQ(r.err.str(), c.message) << c.script;
    }
}

// A label in some other encoding than UTF-8 still makes a line of valid JSON.
TEST(ScenarioRunner, ASnapshotLabelThatIsNotUtf8StillMakesValidJson) {
    Runner r;
    // Each byte that is not valid UTF-8 becomes one U+FFFD (ef bf bd), three of them here, while
    // the valid pair c3 a9 passes unchanged.
    ASSERT_EQ(r.run("snapshot caf\xe9 \xff\xfe ok \xc3\xa9"), app::kExitOk) << r.err.str();
    const std::string line = r.out.str();
    // Looks at the raw output, before any JSON parser could have altered the bytes.
    EXPECT_EQ(line.find('\xe9'), std::string::npos);
    EXPECT_EQ(line.find('\xff'), std::string::npos);
    EXPECT_EQ(r.last()["label"].asString(), "caf\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd ok \xc3\xa9");
}

TEST(ScenarioRunner, AGameThatQuitsRunsNoMoreFramesAndEndsTheScript) {
    struct Quitter : host::Component {
        void update() override {
            if (host::time().frameCount() == 2) host::engine().quit();
        }
    };
    Runner r;
    r.engine.scene().createObject("quitter").addComponent<Quitter>();
    EXPECT_EQ(r.run("frames 5\nsnapshot never"), app::kExitOk);
    EXPECT_EQ(r.out.str(), "");
    EXPECT_EQ(r.engine.time().frameCount(), 2u) << "no frame after the quit";
    // Without the earlier quit, the first line would time out and the second would fail for want
    // of a runner. Success shows that neither of them ran.
    EXPECT_EQ(r.run("until run.isplay == true timeout 1\nteleport 0 0 0"), app::kExitOk) << r.err.str();
}
