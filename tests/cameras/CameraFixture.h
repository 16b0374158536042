#pragma once
// The real scene on the headless host with the track switched off, for the
// camera rig's own rules: the runner stands still in the middle lane, and a
// test turns the run and the follow on by hand.
#include <gtest/gtest.h>

#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "support/GameHarness.h"

class CameraRig : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        game = std::make_unique<GameHarness>();
        if (host::GameObject* track = game->scene().findAny("Makesupway")) track->setActive(false);
        game->frames(10);
        ASSERT_TRUE(Playermuving::player);
        ASSERT_TRUE(Perencamera::managerscen);
        ASSERT_TRUE(Camerafolow::camfolowplayer);
    }
    Playermuving& runner() { return *Playermuving::player; }
    Perencamera& point() { return *Perencamera::managerscen; }
    Camerafolow& body() { return *Camerafolow::camfolowplayer; }
    void frames(int n) { game->frames(n, kDt); }

    /// The runner held at `p` with no gravity and no speed, the run and the follow on.
    void holdRunnerAt(const host::vec3& p) {
        Playermuving::isplay = true;
        Playermuving::speedmuving = 0;
        runner().rb->setUseGravity(false);
        runner().setPosition(p);
        runner().setVelocity(host::vec3(0));
        Perencamera::isfolowwenstartnew = true;
    }

    std::unique_ptr<GameHarness> game;
};
