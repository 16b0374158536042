#pragma once
// The host's frame loop. One frame, in this order:
//   0. drivers    frame drivers (an autopilot, a replay) see the input the
//                 backend has filled and may add to or replace it; then the
//                 recorder sees what they made of it
//   1. input      the backend has filled Input; focus changes reach onApplicationPause;
//                 the UI turns the pointer into button, slider and scroll events
//   2. fixed      scaled time accumulates; per whole 0.02 s: fixedUpdate, one physics
//                 step with its contact and trigger events, then tasks waiting for a
//                 physics step (at most 0.333 s of scaled time per frame); then
//                 the bodies with interpolation learn how far into the next step
//                 the frame is
//   3. start      components that have not started yet
//   4. update     every enabled component of every active object, creation order
//   5. tasks      tasks whose wait is over, in the order they were started
//   6. late       lateUpdate, creation order
//   7. render     the main camera's visibility pass reports visibility changes,
//                 then the backend draws, then the mixer runs the sound players'
//                 clocks and hands them to the audio output
//   8. end        pending destroys, store writes that met a lock tried again,
//                 then a requested scene load
// Objects and components created during a phase join the next one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bindings.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Probes.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Store.h"
#include "platform/Task.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/services/Services.h"

namespace host {

/// The physics world as the frame loop sees it.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    /// Simulates one fixed step of `dt` seconds and delivers its events.
    virtual void step(float dt) = 0;
    /// After the frame's steps: the frame is `fraction` (0..1) of a step past
    /// the last one. Interpolated bodies are drawn from it.
    virtual void interpolate(float /*fraction*/) {}
    /// Called before a scene is built: start from an empty world.
    virtual void reset() = 0;
};

class Engine;

/// Plays, records or replays the game through its input, as a player at the
/// keyboard would: called at the start of every frame, before anything reads
/// the frame's input. It may change the frame's real time (a replay plays the
/// recorded one). Not owned by the engine; remove it before it goes away.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void beforeFrame(Engine& engine, double& unscaledDt) = 0;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine whose frame or scene load is running; outside those (a test
    /// or the app between frames), the one live engine. Null when there is
    /// none, or when several live and none is running.
    static Engine* current();

    /// Makes `e` the current engine for the guard's lifetime (the frame and the
    /// scene load open one themselves).
    class Scope {
    public:
        explicit Scope(Engine& e) : previous_(scoped_) { scoped_ = &e; }
        ~Scope() { scoped_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    private:
        Engine* previous_;
    };

    /// Registers a scene by name ("mainlv" is the game's).
    void registerScene(const std::string& name, SceneBuilder builder);
    /// Destroys every object and builds the scene again. Inside a frame the load
    /// happens at the end of the frame.
    void loadScene(const std::string& name);

    /// Runs one frame of `unscaledDt` real seconds.
    void frame(double unscaledDt);

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    TaskScheduler& tasks() { return tasks_; }
    Input& input() { return input_; }
    /// Which keys and buttons give which game key; the backends and the
    /// scenario runner feed physical presses through it.
    Bindings& bindings() { return bindings_; }
    Random& random() { return random_; }
    /// Draws that only change how things look (when a coin starts to spin): a
    /// stream of their own, so they never shift what the play draws.
    Random& looksRandom() { return looksRandom_; }
    Log& log() { return log_; }
    Probes& probes() { return probes_; }
    /// The mixer and its audio output (silent until the app sets one).
    Audio& audio() { return audio_; }

    /// The profile store; set by the app before the scene loads.
    Store& store() { return *store_; }
    bool hasStore() const { return store_ != nullptr; }
    void setStore(std::unique_ptr<Store> s) { store_ = std::move(s); }
    /// Puts `s` in the store's place and hands back the one that was there.
    std::unique_ptr<Store> swapStore(std::unique_ptr<Store> s) {
        store_.swap(s);
        return s;
    }

    /// Adverts, the connectivity check and the link opener.
    Services& services() { return services_; }

    PhysicsBackend* physics() { return physics_.get(); }
    void setPhysics(std::unique_ptr<PhysicsBackend> p) { physics_ = std::move(p); }

    /// Step 7 of the frame: the backend draws (headless runs leave it empty).
    std::function<void(Scene&)> render;

    /// The window lost or regained focus; reported at the next frame's input step.
    void setBackground(bool inBackground);
    /// The focus change waiting for the next frame: +1 to the background, -1 back, 0 none.
    int pendingBackground() const { return backgroundChange_; }
    /// Drops the focus change waiting for the next frame (a replay gives its own).
    void dropBackgroundChange() { backgroundChange_ = 0; }

    /// Drivers run in the order they were added, each seeing what the earlier ones fed.
    void addDriver(FrameDriver& d);
    void removeDriver(FrameDriver& d);
    /// Sees each frame's input once every driver has fed it (a recording); null for none.
    void setRecorder(FrameDriver* r) { recorder_ = r; }

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void buildScene(const std::string& name);

    static Engine* scoped_;
    Time time_;
    TaskScheduler tasks_;
    Input input_;
    Bindings bindings_;
    Random random_;
    Random looksRandom_;
    Log log_;
    Probes probes_;
    Audio audio_;  // outlives the scene, whose players release their voices here
    Services services_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<PhysicsBackend> physics_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> scenes_;
    std::vector<FrameDriver*> drivers_;
    FrameDriver* recorder_ = nullptr;
    std::string pendingLoad_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool quit_ = false;
    int backgroundChange_ = 0;  // +1 went to background, -1 came back
};

// Short access for components.
/// The current engine; throws std::logic_error when there is none.
Engine& engine();
inline Time& time() { return engine().time(); }
inline Scene& scene() { return engine().scene(); }
/// What the player does this frame, read only: the backends and test drivers feed
/// it through their engine.
inline const Input& input() { return engine().input(); }
inline Bindings& bindings() { return engine().bindings(); }
inline Random& random() { return engine().random(); }
inline Random& looksRandom() { return engine().looksRandom(); }
inline Store& store() { return engine().store(); }
inline Probes& probes() { return engine().probes(); }
inline Audio& audio() { return engine().audio(); }
inline Services& services() { return engine().services(); }

} // namespace host
