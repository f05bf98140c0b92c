/*
 * Keeps one process-wide list of started coroutines and moves them forward from the frame loop. An
 * awaitable's await_suspend writes what the coroutine waits for into its promise, Ready tests that
 * during Resume, and Step clears it and runs on to the next wait. The TaskState shared with
 * handles outlives the coroutine frame, so Stop and StopOwner only set a flag there and leave the
 * frame to be destroyed later.
 */
#include "engine/task/Task.h"

#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace eng {
namespace {

struct Entry {
    Task::Handle handle;
    const void* owner;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool Ready(const Wait& w, Tasks::Phase phase) {
    if (w.kind == WaitKind::EndOfFrame) return phase == Tasks::Phase::EndOfFrame;
    if (phase != Tasks::Phase::Update) return false;
    switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return Time::FrameCount() > w.frame;
    case WaitKind::Seconds: return Time::TimeSinceStart() >= w.until;
    case WaitKind::Until: return w.predicate();
    case WaitKind::Operation: return !w.operation || w.operation->IsDone();
    case WaitKind::Task: return !w.task || w.task->done || w.task->stopped;
    case WaitKind::EndOfFrame: return false;
    }
    return false;
}

// Runs the coroutine to its next wait; answers whether it has finished.
bool Step(Task::Handle h) {
    // The old wait is cleared before resuming because the next co_await fills it in while resume
    // runs. This also lets go of the previous predicate or operation.
    h.promise().wait = Wait{};
    h.resume();
    return h.done();
}

void Finish(Task::Handle h) {
    // The shared pointer is copied before destroy, since the promise that holds it dies with the
    // frame. A stopped task ends with done false, so IsDone tells completion from cancellation.
    auto state = h.promise().state;
    state->done = !state->stopped;
    h.destroy();
}

}  // namespace

void Task::promise_type::unhandled_exception() {
    std::fputs("fatal: a task ended with an exception\n", stderr);
    std::terminate();
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Task::~Task() {
    if (_h) _h.destroy();
}

bool Task::await_suspend(Handle parent) {
    // The state is taken before Release empties this Task. The child gets the parent's owner, so
    // StopOwner reaches both. If the child ends within its first step, returning false lets the
    // parent run on in the same frame.
    auto child = _h.promise().state;
    Tasks::StartHandle(Release(), parent.promise().owner);
    if (child->done || child->stopped) return false;
    parent.promise().state->awaiting = child;
    parent.promise().wait.kind = WaitKind::Task;
    parent.promise().wait.task = std::move(child);
    return true;
}

void NextFrame::await_suspend(Task::Handle h) const {
    h.promise().wait.kind = WaitKind::NextFrame;
    // Ready asks for a greater frame count, so a wait set in frame 10 ends in the first Update of
    // frame 11 or later.
    h.promise().wait.frame = Time::FrameCount();
}

void EndOfFrame::await_suspend(Task::Handle h) const { h.promise().wait.kind = WaitKind::EndOfFrame; }

void Seconds::await_suspend(Task::Handle h) const {
    h.promise().wait.kind = WaitKind::Seconds;
    h.promise().wait.until = Time::TimeSinceStart() + static_cast<double>(seconds);
    h.promise().wait.frame = Time::FrameCount();
}

void Until::await_suspend(Task::Handle h) {
    h.promise().wait.kind = WaitKind::Until;
    h.promise().wait.predicate = std::move(predicate);
}

void Await::await_suspend(Task::Handle h) {
    h.promise().wait.kind = WaitKind::Operation;
    h.promise().wait.operation = std::move(operation);
}

void TaskHandle::Stop() {
    // Follows the chain of awaited tasks downwards and ends at the first one already finished or
    // stopped.
    for (TaskState* s = _state.get(); s && !s->done && !s->stopped; s = s->awaiting.get()) s->stopped = true;
}

TaskHandle Tasks::Start(Task task, const void* owner) { return StartHandle(task.Release(), owner); }

TaskHandle Tasks::StartHandle(Task::Handle h, const void* owner) {
    if (!h) return {};
    h.promise().owner = owner;
    auto state = h.promise().state;
    Entries().push_back({h, owner});
    if (Step(h)) {
        auto& all = Entries();
        // Searched by handle because the step may have started further tasks behind this entry. It
        // leaves the list before Finish destroys the handle.
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it->handle == h) { all.erase(it); break; }
        }
        Finish(h);
    }
    return TaskHandle(state);
}

void Tasks::StopOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : Entries()) {
        if (e.owner == owner) e.handle.promise().state->stopped = true;
    }
}

void Tasks::Resume(Phase phase) {
    auto& all = Entries();
    // Tasks started during this pass are appended; they have already run to their first wait.
    size_t n = all.size();
    bool finished = false;
    auto pass = [&](bool onlyAwaitingTasks) {
        // Entries are reached by index because a step may start tasks and so reallocate the
        // vector.
        for (size_t i = 0; i < n && i < all.size(); ++i) {
            Task::Handle h = all[i].handle;
            if (!h || h.promise().state->stopped) continue;
            if (onlyAwaitingTasks && h.promise().wait.kind != WaitKind::Task) continue;
            if (!Ready(h.promise().wait, phase)) continue;
            if (Step(h)) {
                all[i].handle = Task::Handle{};
                Finish(h);
                finished = true;
            }
        }
    };
    pass(false);
    // A task that finished resumes the tasks awaiting it in the same frame, wherever they stand.
    while (finished && phase == Phase::Update) {
        // With A awaiting B and B awaiting C, the end of C resumes B in the next pass and the end
        // of B resumes A in the one after.
        finished = false;
        pass(true);
    }
    // Drop finished entries and stopped ones; a stopped coroutine's frame is destroyed here, never resumed.
    size_t w = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        Task::Handle h = all[i].handle;
        if (!h) continue;
        if (h.promise().state->stopped) {
            Finish(h);
            continue;
        }
        all[w++] = all[i];
    }
    all.resize(w);
}

void Tasks::Clear() {
    // The list is moved out first, so destructors that run with a frame and call back into Tasks
    // don't meet handles already destroyed.
    auto all = std::move(Entries());
    Entries().clear();
    for (auto& e : all) {
        if (e.handle) {
            e.handle.promise().state->stopped = true;
            Finish(e.handle);
        }
    }
}

size_t Tasks::Count() { return Entries().size(); }

}  // namespace eng
