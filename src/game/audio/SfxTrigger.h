// Lets an interface object (a button) play a sound effect by name from its authored bindings.
#pragma once

#include <string>
#include <string_view>

#include "game/frame/BehaviourEx.h"

namespace cq {

class SfxTrigger final : public BehaviourEx {
public:
    // An interface sound: it keeps playing during a global pause.
    void Play(const std::string& sfxname);

    // "Play" with the effect's name, from a button's bindings.
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;
};

}  // namespace cq
