/*
 * Runs timed coroutines for components, with one TaskState for each started task and coroutine
 * frames drawn from free lists. start takes the handle out of its Task and resumes it at once;
 * awaiting a wait records in the state when to go on, and the frame and physics phases resume the
 * tasks whose wait is over. Awaiting another Task points the state at the child and the child's
 * end points it back, so the scheduler resumes the innermost frame. A task stopped while it runs
 * is only marked, and compact recycles dead states.
 */
#include "platform/Task.h"

#include <algorithm>
#include <array>
#include <new>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace host {

namespace taskpool {
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
// The link lives inside the free block itself, so the lists need no memory of their own.
struct FreeNode { FreeNode* next; };
std::array<FreeNode*, kClasses> freeLists{};
std::size_t heapCount = 0;
} // namespace

void* allocate(std::size_t size) {
    // Rounds up to whole classes: 65 bytes give class 2 (128 bytes), 4032 give class 63, and 4033
    // give 64, which goes to the heap.
    const std::size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) { ++heapCount; return ::operator new(size); }
    if (FreeNode* n = freeLists[c]) {
        freeLists[c] = n->next;
        return n;
    }
    ++heapCount;
    // Takes the full class size, so that the block can later serve any request of its class.
    return ::operator new(c * kClass);
}

void release(void* p, std::size_t size) {
    // The size must be the one given to allocate, or the block lands in the wrong list.
    const std::size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) { ::operator delete(p); return; }
    auto* n = static_cast<FreeNode*>(p);
    n->next = freeLists[c];
    freeLists[c] = n;
}

std::size_t heapAllocations() { return heapCount; }
} // namespace taskpool

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Back to the parent; the parent's Task temporary frees this frame.
        p.state->current = p.continuation;
        return p.continuation;
    }
    // A root task has no parent: control returns to resume(), which sees it done and frees it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = h_.promise();
    // Sharing the state makes the child's waits hold up the whole chain.
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->current = h_;
    return h_;
}

void wait::Awaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState& s = *h.promise().state;
    s.current = h;
    s.scheduler->beginWait(s, kind, seconds);
}

TaskScheduler::~TaskScheduler() {
    // Each state is marked dead first, so that compact moves it to the spare list, which is then
    // deleted.
    stopAll();
    compact();
    for (TaskState* s : spare_) delete s;
}

void TaskScheduler::beginWait(TaskState& s, WaitKind kind, double seconds) {
    s.wait = kind;
    switch (kind) {
    // The frame is noted as well as the time, so even a wait of 0 seconds lasts until a later
    // frame.
    case WaitKind::Seconds: s.until = time_.time() + seconds; s.mark = time_.frameCount(); break;
    case WaitKind::UnscaledSeconds: s.until = time_.unscaledTime() + seconds; s.mark = time_.frameCount(); break;
    case WaitKind::Frame: s.mark = time_.frameCount(); break;
    case WaitKind::PhysicsStep: s.mark = time_.physicsSteps(); break;
    case WaitKind::None: break;
    }
}

TaskId TaskScheduler::start(Component& owner, Task task) {
    // When refused, the task parameter still owns the frame and frees it on return.
    if (!owner.gameObject().activeInHierarchy() || owner.destroying()) return {};
    Task::Handle h = task.release();
    if (!h) return {};
    TaskState* s;
    if (spare_.empty()) s = new TaskState;
    else { s = spare_.back(); spare_.pop_back(); }
    *s = TaskState{};
    s->scheduler = this;
    s->id = nextId_++;
    s->owner = &owner;
    s->root = h;
    s->current = h;
    h.promise().state = s;
    tasks_.push_back(s);
    const TaskId id{s->id};
    resume(*s);  // runs at once up to its first wait
    return id;
}

bool TaskScheduler::ready(const TaskState& s) const {
    if (s.dead) return false;
    // A time scale of 0 holds every wait but real-time ones.
    switch (s.wait) {
    case WaitKind::Frame:
        return time_.timeScale() > 0 && time_.frameCount() > s.mark;
    case WaitKind::Seconds:
        // The margin absorbs rounding: a wait until 10.5 is over at 10.49999995.
        return time_.timeScale() > 0 && time_.frameCount() > s.mark && time_.time() + 1e-7 >= s.until;
    case WaitKind::UnscaledSeconds:
        return time_.frameCount() > s.mark && time_.unscaledTime() + 1e-7 >= s.until;
    case WaitKind::PhysicsStep:
    case WaitKind::None:
        return false;
    }
    return false;
}

void TaskScheduler::resume(TaskState& s) {
    // A running task may start another, so resumes nest and the outer one is put back afterwards.
    TaskState* outer = running_;
    running_ = &s;
    s.wait = WaitKind::None;
    s.current.resume();
    running_ = outer;
    // running_ no longer names this task, so a stop that was put off while it ran takes effect
    // here.
    if (s.root.done() || s.dead) destroy(s);
}

void TaskScheduler::destroy(TaskState& s) {
    if (running_ == &s) { s.dead = true; return; }  // freed once it suspends
    // Destroying the root frame also destroys the awaited Task temporaries in it, and with them
    // the child frames.
    if (s.root) s.root.destroy();
    s.root = {};
    s.dead = true;
    needsCompact_ = true;
}

void TaskScheduler::compact() {
    if (!needsCompact_) return;
    // In place, keeping start order; std::stable_partition would take a heap buffer.
    std::size_t kept = 0;
    for (TaskState* s : tasks_) {
        // Dead with a root still set means it was stopped while running; its state is kept until
        // resume has freed the frame.
        if (!s->dead || s->root) tasks_[kept++] = s;
        else spare_.push_back(s);
    }
    tasks_.resize(kept);
    needsCompact_ = false;
}

void TaskScheduler::resumeFrame() {
    // Tasks started during this phase wait for the next one.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TaskState* s = tasks_[i];
        if (ready(*s)) resume(*s);
    }
    if (!running_) compact();
}

void TaskScheduler::resumePhysicsStep() {
    const std::size_t n = tasks_.size();
    const auto step = time_.physicsSteps();
    for (std::size_t i = 0; i < n; ++i) {
        TaskState* s = tasks_[i];
        // A wait begun at step count 7 ends once the count reaches 8.
        if (!s->dead && s->wait == WaitKind::PhysicsStep && step > s->mark) resume(*s);
    }
    if (!running_) compact();
}

void TaskScheduler::stop(TaskId id) {
    for (TaskState* s : tasks_)
        if (s->id == id.value && !s->dead) { destroy(*s); return; }
}

void TaskScheduler::stopOwnedBy(const Component& owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == &owner && !tasks_[i]->dead) destroy(*tasks_[i]);
}

void TaskScheduler::stopInactive() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskState* s = tasks_[i];
        if (!s->dead && !s->owner->gameObject().activeInHierarchy()) destroy(*s);
    }
}

void TaskScheduler::stopAll() {
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (!tasks_[i]->dead) destroy(*tasks_[i]);
}

std::size_t TaskScheduler::running() const {
    // Stopped tasks stay in the list until the next compaction, so the dead ones are left out.
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](TaskState* s) { return !s->dead; }));
}

bool TaskScheduler::isRunning(TaskId id) const {
    for (TaskState* s : tasks_)
        if (s->id == id.value) return !s->dead;
    return false;
}

} // namespace host
