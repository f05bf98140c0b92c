// The countdown used all over the game: advanced by its owner each frame, it runs its callback once when
// the delay has elapsed and then reports itself stopped until it is reset.
#pragma once

#include <functional>
#include <utility>

namespace cq {

class Timer final {
public:
    using Callback = std::function<void()>;

    Timer() = default;
    explicit Timer(float delay, Callback callback = nullptr) : _delay(delay), _callback(std::move(callback)) {}

    void Reset(float delay, Callback callback);
    // Restarts with a new callback and the same delay.
    void Reset(Callback callback);
    // Restarts with the same delay and callback.
    void Reset();

    bool IsStop() const { return _triggered; }
    // Elapsed seconds, never above the delay once fired.
    float Value() const { return _timer; }
    float CountDown() const { return _delay - _timer; }
    // Elapsed fraction; a timer without a positive delay reads 0 before it fires and 1 after.
    float Progress() const;

    // A timer whose delay is 0 or negative fires on its first update. The stop flag is set after the
    // callback returns, so a repeating owner resets the timer after Update, not from its callback.
    void Update(float deltaTime);

private:
    void Trigger();

    float _delay = 0.0f;
    float _timer = 0.0f;
    Callback _callback;
    bool _triggered = false;
};

}  // namespace cq
