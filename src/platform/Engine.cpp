/*
 * Runs the game frame by frame and owns the state each frame passes through, such as the clock,
 * tasks, input and scene. A frame, a scene build and the destructor each open a Scope, so code
 * they call finds this engine through current(). frame() lets drivers shape the input, advances
 * time, then runs fixed steps, updates, drawing and destroys. A scene load asked for during a
 * frame waits in pendingLoad_ until the end, so the scene is not replaced while it is being
 * updated.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/ClassValue.h"
#include "platform/render/Visibility.h"
#include "platform/ui/UISystem.h"

namespace host {

Engine* Engine::scoped_ = nullptr;

namespace {
// Every live engine, so that none is ever reached after its destruction,
// whatever the order engines are destroyed in.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> list;
    return list;
}
} // namespace

Engine* Engine::current() {
    if (scoped_) return scoped_;
    const auto& live = liveEngines();
    return live.size() == 1 ? live.front() : nullptr;
}

Engine& engine() {
    Engine* e = Engine::current();
    if (!e) throw std::logic_error("no current engine: none exists, or several do and none is running a frame");
    return *e;
}

Engine::Engine(std::uint64_t seed) : tasks_(time_), random_(seed), looksRandom_(~seed),
      services_([this] { return time_.unscaledTime(); }), scene_(std::make_unique<Scene>("", *this)) {
    liveEngines().push_back(this);
    // Each engine starts as the program does.
    ClassValues::resetAll();
}

Engine::~Engine() {
    {
        // Components being destroyed may still reach their engine.
        Scope scope(*this);
        // Tasks stop before their components go, and physics_ goes last so that components being
        // destroyed can still reach it.
        tasks_.stopAll();
        scene_->clear();
        scene_.reset();
        physics_.reset();
    }
    auto& live = liveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Engine::loadScene(const std::string& name) {
    if (!scenes_.count(name)) throw std::runtime_error("no scene named \"" + name + "\"");
    if (inFrame_) pendingLoad_ = name;
    else buildScene(name);
}

void Engine::buildScene(const std::string& name) {
    Scope scope(*this);
    tasks_.stopAll();
    scene_->clear();
    scene_ = std::make_unique<Scene>(name, *this);
    fixedAccumulator_ = 0;
    time_.fixedCarry_ = 0;
    if (physics_) physics_->reset();
    Scene::Build build(*scene_);
    scenes_.at(name)(*scene_);
}

// Only the latest change is kept: losing and regaining focus between two frames reports just the
// return.
void Engine::setBackground(bool inBackground) { backgroundChange_ = inBackground ? 1 : -1; }

void Engine::addDriver(FrameDriver& d) {
    if (std::find(drivers_.begin(), drivers_.end(), &d) == drivers_.end()) drivers_.push_back(&d);
}

void Engine::removeDriver(FrameDriver& d) { drivers_.erase(std::remove(drivers_.begin(), drivers_.end(), &d), drivers_.end()); }

void Engine::frame(double unscaledDt) {
    Scope scope(*this);
    inFrame_ = true;
    // 0. drivers; by index, since one may remove itself
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        FrameDriver* d = drivers_[i];
        d->beforeFrame(*this, unscaledDt);
        // If driver 1 of 0..2 removed itself, the old driver 2 now sits at index 1; stepping back
        // makes the loop visit it instead of skipping it.
        if (i < drivers_.size() && drivers_[i] != d) --i;
    }
    if (recorder_) recorder_->beforeFrame(*this, unscaledDt);
    const float udt = static_cast<float>(std::clamp(unscaledDt, 0.0, static_cast<double>(Time::kMaxFrame)));
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = udt;
    time_.deltaTime_ = udt * time_.timeScale_;
    time_.unscaledTime_ += udt;
    time_.time_ += time_.deltaTime_;

    // 1. input
    if (backgroundChange_ != 0) {
        scene_->applicationPause(backgroundChange_ > 0);
        backgroundChange_ = 0;
    }
    // Buttons fire here, before any update sees the frame.
    ui::EventSystem::dispatch(*scene_, input_);

    // 2. fixed steps
    fixedAccumulator_ += std::min(time_.deltaTime_, Time::kMaxFrame);
    const double fixed = time_.fixedDeltaTime_;
    time_.inFixedStep_ = true;
    // With a 0.02 s step and 0.05 s of scaled time, two steps run and 0.01 s carries over. The
    // tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        scene_->fixedUpdate();
        ++time_.physicsSteps_;
        if (physics_) physics_->step(time_.fixedDeltaTime_);
        tasks_.resumePhysicsStep();
    }
    time_.inFixedStep_ = false;
    time_.fixedCarry_ = fixedAccumulator_;
    // The carry of 0.01 s gives a fraction of 0.5. The tolerance above can leave the carry just
    // below zero, hence the clamp.
    if (physics_) physics_->interpolate(static_cast<float>(std::clamp(fixedAccumulator_ / fixed, 0.0, 1.0)));

    // 3-6. start, update, tasks, late update
    scene_->startPending();
    scene_->update();
    tasks_.resumeFrame();
    scene_->lateUpdate();

    // 7. render
    updateVisibility(*scene_);
    if (render) render(*scene_);
    audio_.update(udt);

    // 8. end of frame
    scene_->flushDestroyed(time_.time_);
    if (store_) store_->retryPending();
    input_.endFrame();
    inFrame_ = false;
    if (!pendingLoad_.empty()) {
        std::string name;
        // The swap empties pendingLoad_ before building, so the next frame does not load the scene
        // again.
        name.swap(pendingLoad_);
        buildScene(name);
    }
}

} // namespace host
