#pragma once
// The real scene on the headless host, with helpers to reach the track generator
// and to put the runner where a case needs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "support/GameHarness.h"
#include "track/Makesupway.h"

struct TrackFixture : ::testing::Test {
    /// A new scene; `tutorial` leaves out the store's "hd" key.
    explicit TrackFixture(bool tutorial = false) : h(1, false) {
        if (!tutorial) h.engine->store().setInt("hd", 1);
        h.engine->loadScene("mainlv");
        h.frames(1);
    }

    Makesupway& gen() { return *Makesupway::makemap.get(); }
    host::GameObject& runner() { return Playermuving::player->gameObject(); }
    void putRunnerAt(float z, float x = 0) {
        const host::vec3 p = runner().transform().position();
        runner().transform().setPosition(host::vec3(x, p.y, z));
    }
    /// Cases that drive the runner by hand keep the flow out: its speed-ups and
    /// the restart at the end of a revive offer would move the runner too.
    void holdFlow() {
        if (host::GameObject* flow = h.scene().findAny("UImanager")) flow->setActive(false);
    }
    /// Runs until the start-up layout has placed its patterns (about 4 s).
    void finishStartUp() { h.frames(5 * 60); }
    /// Runs `s` seconds of frames at 60 per second.
    void seconds(double s) { h.frames(static_cast<int>(s * 60 + 0.5)); }

    /// Number of active obstacles in pattern list `n`.
    int activeIn(int n) {
        int c = 0;
        for (auto& o : *gen().patternList(n))
            if (o && o->activeSelf()) ++c;
        return c;
    }
    static float z(const host::Ref<host::GameObject>& o) { return o->transform().position().z; }
    /// A pickup is on the track while it is shown; the track's own go back to its pool, switched off.
    bool onTrack(const host::Ref<host::GameObject>& pickup) {
        return pickup && pickup->activeInHierarchy() && !pickup->destroying();
    }

    GameHarness h;
};
