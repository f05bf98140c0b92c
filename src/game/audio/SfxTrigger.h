// Lets an interface object (a button) play a sound effect by name from its authored bindings.
#pragma once

#include <string>

#include "game/frame/BehaviourEx.h"

namespace cq {

class SfxTrigger final : public BehaviourEx {
public:
    // An interface sound: it keeps playing during a global pause.
    void Play(const std::string& sfxname);
};

}  // namespace cq
