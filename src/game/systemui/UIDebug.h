// The development display: the frame rate and the memory in use, refreshed on a repeating timer, and
// buttons that open panels by name (the cheat panel). It shows only while the development features are on.
//
// Authored fields: "fpsUpdateTime" (seconds, 1), "memUpdateTime" (seconds, 5), "info" {"ref"} Text.
// Button message: "OpenUI" (the panel name).
#pragma once

#include <string>
#include <string_view>

#include "game/frame/BehaviourEx.h"
#include "game/frame/FPSMemChecker.h"
#include "game/frame/Timer.h"

namespace eng {
class Text;
}

namespace cq {

class UIDebug final : public BehaviourEx {
public:
    static constexpr const char* kFormat = "FPS: {0}\r\nMEM: {1}";

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void OpenUI(const std::string& name);

private:
    void Refresh();

    float fpsUpdateTime = 1.0f;
    float memUpdateTime = 5.0f;
    eng::Text* info = nullptr;
    FPSMemChecker _fpsMemChecker;
    Timer _refreshTimer;
};

}  // namespace cq
