// Types a text into its own Text one character at a time (the hero's remarks in the speech bubble), as a
// task over frames: a wait of `delay`, then one character and a wait of `letterPerSec` after each.
//
// Authored fields: "delay", "letterPerSec" (seconds), "autoStart" (type the Text's authored text when
// the object wakes).
#pragma once

#include <functional>
#include <string>

#include "engine/task/Task.h"
#include "game/frame/BehaviourEx.h"

namespace eng {
class Text;
}

namespace cq {

class UITextTypeWriter final : public BehaviourEx {
public:
    float delay = 0;
    float letterPerSec = 0.03f;
    bool autoStart = false;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;

    // Stops any typing in progress and types `text`; `callback` (if any) runs after the last wait.
    void StartPlay(const std::string& text, std::function<void()> callback);

    bool Typing() const { return _task.IsRunning(); }

private:
    eng::Task Type(std::string text, std::function<void()> callback);

    eng::Text* _label = nullptr;
    std::string _text;
    eng::TaskHandle _task;
};

}  // namespace cq
