// The rule every long-lived manager follows: the first object of its type in the scenes becomes the
// instance; a second one reports itself and stays alive without replacing the first. The instance is
// cleared when its object goes away.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/Log.h"

namespace cq {

template <typename T, typename Base = BehaviourEx>
class SceneSingleton : public Base {
public:
    static T* Instance() { return _inst; }

protected:
    void Awake() override {
        // Init runs before the instance is set, as the managers expect.
        Base::Awake();
        if (_inst) {
            Log::Error("Instance of {0} has already exists in scene.({1})", this->TypeName(), _inst->Object()->Name());
            return;
        }
        _inst = static_cast<T*>(this);
    }
    void OnDestroy() override {
        Base::OnDestroy();
        if (_inst == this) _inst = nullptr;
    }

private:
    static inline T* _inst = nullptr;
};

}  // namespace cq
