// Rule time: the waits of the rules (a skill's duration in a battle round, the delay before a floor
// change) that a program playing without a screen may pass at once. `play` keeps them on the frame clock,
// so the player sees each blow; `sim` makes them instant, and the rules then happen in the same order,
// only without the frames in between.
#pragma once

#include "engine/task/Task.h"

namespace cq {

class RuleTime final {
public:
    static bool IsInstant() { return _instant; }
    static void SetInstant(bool instant) { _instant = instant; }

private:
    static inline bool _instant = false;
};

// Awaits `seconds` of game time, or nothing when rule time is instant.
struct RuleSeconds {
    explicit RuleSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0 || RuleTime::IsInstant(); }
    void await_suspend(eng::Task::Handle h) const { eng::Seconds(seconds).await_suspend(h); }
    void await_resume() const noexcept {}
};

}  // namespace cq
