// The run's result: floors, rooms, kills and coins, each with the hero's score factor and a "new" mark
// when it beats the stored best, and the total; the share button hands a picture and a line to the
// sharing service, and the panel's going (its return button) ends the run.
//
// ScoreBlock, authored: "scoreField", "factorField" (Text), "newLabel" (object). UIResultPanel, authored:
// those of UIPanel, "_floorScore", "_roomScore", "_coinScore", "_killScore" ({"ref"} to ScoreBlocks),
// "_scoreSummary" (Text), "_returnHomeBtn", "_shareBtn" (Button; usable only while the game has a
// sharing service). Messages: "Share", and UIPanel's "Close".
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace cq {

class ScoreBlock final : public eng::Component {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void InitUI(int score, int reference, int factor);
    bool IsNew() const { return reference < score; }

private:
    eng::Text* scoreField = nullptr;
    eng::Text* factorField = nullptr;
    eng::GameObject* newLabel = nullptr;
    int score = 0;
    int factor = 0;
    int reference = 0;
};

class UIResultPanel final : public UIPanel {
public:
    // Heard as the result comes up.
    static constexpr std::string_view kOpenSfx = "Chime";

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Share();
    int Summary() const { return _summary; }

private:
    ScoreBlock* _floorScore = nullptr;
    ScoreBlock* _roomScore = nullptr;
    ScoreBlock* _coinScore = nullptr;
    ScoreBlock* _killScore = nullptr;
    eng::Text* _scoreSummary = nullptr;
    eng::Button* _returnHomeBtn = nullptr;
    eng::Button* _shareBtn = nullptr;
    int _summary = 0;

};

}  // namespace cq
