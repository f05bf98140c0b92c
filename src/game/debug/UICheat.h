// The development cheat panel: a row of cheats to choose from, the board of the chosen one (a name and a
// number; a name, an item or shard key and a number; the task clock; a battle buff key) or the video-ad
// test window, and OK to run it through CheatManager. Only the development features open it ("cheat").
//
// Authored fields: those of UIPanel; "boardSingle", "boardDouble", "boardTasks", "boardBuff", "videoAd"
// {"ref"} objects; "tNameSingle", "tNameDouble", "tTaskName", "tBuffName" {"ref"} Texts; "tNumSingle",
// "tItemId", "tNumDouble", "tHour", "tMinute", "tBuffKey" {"ref"} InputFields. Messages for buttons:
// those of UIPanel, "CheatTypes" (the type's number), "RefreshNumBtn" (the step), "OkBtnClick",
// "RefreshTasksNow", "TargetTimeToTasks", "CloseUI".
#pragma once

#include <string_view>

#include "game/ui/UIPanel.h"

namespace eng {
class GameObject;
class InputField;
class Text;
}  // namespace eng

namespace cq {

class UICheat final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    // Chooses UnLockLevel, showing the single board named "UnLock Level".
    void Init(ElementPool* pool) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // 1 to 5: the single board; 6, 7: the double board; 8: the task clock; 9: the buff key; 10: the
    // video-ad test window; anything else is logged and changes nothing.
    void CheatTypes(int type);
    // The visible board's number steps by `value`, never below 0.
    void RefreshNumBtn(int value);
    // Runs the chosen cheat with what the board holds.
    void OkBtnClick();
    void RefreshTasksNow();
    // The next task renewal at the board's hour and minute today.
    void TargetTimeToTasks();
    void CloseUI();

    int CheatType() const { return _cheatType; }

private:
    void ShowOnly(eng::GameObject* board);
    eng::InputField* VisibleNumber() const;

    int _cheatType = 1;
    eng::GameObject* _boardSingle = nullptr;
    eng::GameObject* _boardDouble = nullptr;
    eng::GameObject* _boardTasks = nullptr;
    eng::GameObject* _boardBuff = nullptr;
    eng::GameObject* _videoAd = nullptr;
    eng::Text* _tNameSingle = nullptr;
    eng::InputField* _tNumSingle = nullptr;
    eng::Text* _tNameDouble = nullptr;
    eng::InputField* _tItemId = nullptr;
    eng::InputField* _tNumDouble = nullptr;
    eng::Text* _tTaskName = nullptr;
    eng::InputField* _tHour = nullptr;
    eng::InputField* _tMinute = nullptr;
    eng::Text* _tBuffName = nullptr;
    eng::InputField* _tBuffKey = nullptr;
};

}  // namespace cq
