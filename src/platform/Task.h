#pragma once
// Timed tasks: C++20 coroutines owned by a component.
//
//   Task Runner::hop() {
//       co_await wait::seconds(0.5f);   // scaled game time
//       co_await wait::frame();
//       co_await wait::physicsStep();
//       co_await otherTask();           // runs a sub-task to its end
//   }
//   startTask(hop());                   // runs at once up to the first wait
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace host {

class Component;
class TaskScheduler;
struct TaskState;

enum class WaitKind : std::uint8_t { None, Frame, Seconds, UnscaledSeconds, PhysicsStep };

/// Coroutine frames come from size-class free lists, not the general heap.
namespace taskpool {
void* allocate(std::size_t size);
void release(void* p, std::size_t size);
/// Number of frames ever taken from the heap (for benchmarks and tests).
std::size_t heapAllocations();
} // namespace taskpool

class [[nodiscard]] Task {
public:
    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting parent, if any

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t n) { return taskpool::allocate(n); }
        static void operator delete(void* p, std::size_t n) { taskpool::release(p, n); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a task runs it as a sub-task sharing the caller's waits.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Identifies a started task; stale ids are ignored.
struct TaskId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TaskId&) const = default;
};

/// What a running task is waiting for; shared by a task and its sub-tasks.
struct TaskState {
    TaskScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;     // owns the chain of frames
    std::coroutine_handle<> current;  // innermost frame, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0;                 // seconds kinds: time at which the wait is over
    std::uint64_t mark = 0;           // frame or physics step at which the wait began
    bool dead = false;
};

namespace wait {
struct Awaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
/// Scaled game seconds; a wait shorter than a frame lasts one frame.
inline Awaiter seconds(double s) { return {WaitKind::Seconds, s}; }
/// Real seconds; runs on while the time scale is 0.
inline Awaiter unscaledSeconds(double s) { return {WaitKind::UnscaledSeconds, s}; }
/// Until the next frame's resume phase.
inline Awaiter frame() { return {WaitKind::Frame, 0}; }
/// Until after the next physics step and its contact events.
inline Awaiter physicsStep() { return {WaitKind::PhysicsStep, 0}; }
} // namespace wait

class Time;

/// Runs the tasks of one engine. Resume order is start order.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : time_(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskId start(Component& owner, Task task);
    void stop(TaskId id);
    void stopOwnedBy(const Component& owner);

    std::size_t running() const;
    bool isRunning(TaskId id) const;

private:
    friend class Engine;
    friend class Scene;
    friend struct wait::Awaiter;

    /// Ends the tasks whose owner's object is no longer active in the hierarchy.
    void stopInactive();
    void stopAll();
    /// The per-frame resume phase.
    void resumeFrame();
    /// Right after a physics step has delivered its events.
    void resumePhysicsStep();
    void beginWait(TaskState& s, WaitKind kind, double seconds);

    bool ready(const TaskState& s) const;
    void resume(TaskState& s);
    void destroy(TaskState& s);
    void compact();

    const Time& time_;
    std::vector<TaskState*> tasks_;   // start order
    std::vector<TaskState*> spare_;   // recycled states
    TaskState* running_ = nullptr;
    std::uint64_t nextId_ = 1;
    bool needsCompact_ = false;
};

} // namespace host
