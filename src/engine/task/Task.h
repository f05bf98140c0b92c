// Tasks that run over several frames: coroutines that await the next frame, the end of the frame, a number
// of seconds of game time, a condition, an engine operation or another task. A task is started through
// the scheduler, which resumes it from the frame loop, and can be stopped from outside at any time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/task/AsyncOperation.h"
#include "engine/task/Coroutine.h"

namespace eng {

struct TaskState {
    bool done = false;
    bool stopped = false;
    // The task this one is awaiting: stopping this one stops it too, since it may use this one's locals.
    std::shared_ptr<TaskState> awaiting;
};

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : _state(std::move(s)) {}
    // Ends the task and the tasks it awaits: they never resume again. Harmless on a finished or empty handle.
    void Stop();
    bool IsRunning() const { return _state && !_state->done && !_state->stopped; }
    bool IsDone() const { return _state && _state->done; }
    explicit operator bool() const { return _state != nullptr; }

private:
    std::shared_ptr<TaskState> _state;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until, Operation, Task };

struct Wait {
    WaitKind kind = WaitKind::None;
    int frame = 0;
    double until = 0;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
    std::shared_ptr<TaskState> task;
};

class Task {
public:
    struct promise_type {
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();
        Wait wait;
        const void* owner = nullptr;

        Task get_return_object() { return Task(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : _h(o._h) { o._h = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Awaiting a task starts it at once (it runs until its first wait) and resumes the awaiting task once
    // it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

private:
    explicit Task(Handle h) : _h(h) {}
    Handle _h;
};

// Awaitables for the frame loop.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
// Game-time seconds (scaled); resumes on the first frame at or after the moment.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
// Checked once per frame. g++ 12 destroys a temporary argument of co_await twice, so a predicate that
// captures owning values is named first: `eng::Until w([p] { ... }); co_await w;`.
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
struct Await {
    explicit Await(AsyncOperationPtr op) : operation(std::move(op)) {}
    AsyncOperationPtr operation;
    bool await_ready() const { return !operation || operation->IsDone(); }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// The scheduler of every running task. The frame loop calls Resume once per phase.
class Tasks final {
public:
    enum class Phase { Update, EndOfFrame };

    // Starts the task now: it runs until its first wait. `owner` ties it to an object whose destruction
    // stops it (see StopOwner).
    static TaskHandle Start(Task task, const void* owner = nullptr);
    static void StopOwner(const void* owner);
    static void Resume(Phase phase);
    // Stops and forgets every task (a restart of the game, the end of a test).
    static void Clear();
    static size_t Count();

private:
    friend class Task;
    static TaskHandle StartHandle(Task::Handle h, const void* owner);
};

}  // namespace eng
