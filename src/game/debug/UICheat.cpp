/*
 * Drives the cheat panel from button messages. HandleMessage turns a message and its text argument
 * into a call; CheatTypes shows the matching board and remembers the number in _cheatType. That
 * number then decides which input field the step buttons change and which CheatManager call OK
 * makes. The task board is the exception, as its buttons act through messages of their own. Fields
 * and boards are authored references, and the helpers tolerate missing ones.
 */
#include "game/debug/UICheat.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatManager.h"
#include "game/debug/CheatType.h"
#include "game/frame/Log.h"

namespace cq {
namespace {

// The messages this panel adds to those of UIPanel. A new one needs an entry here and a branch in
// HandleMessage.
constexpr std::string_view kMessages[] = {"CheatTypes",      "RefreshNumBtn",     "OkBtnClick",
                                          "RefreshTasksNow", "TargetTimeToTasks", "CloseUI"};

// A whole number (of at most nine digits, with a sign); `fallback` for anything else.
int Number(std::string_view text, int fallback) {
    const std::string s(text);
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    // Trailing characters refuse the whole text: "-5" gives -5, but "12a" and "" give the
    // fallback. The caller picks a fallback that suits it, 0 for a step and -1 to detect bad
    // input.
    if (s.empty() || s.size() > 10 || !end || *end) return fallback;
    return static_cast<int>(n);
}

void SetText(eng::Text* label, const std::string& value) {
    if (label) label->text = value;
}

std::string Read(const eng::InputField* field) { return field ? field->Text() : std::string(); }

void Write(eng::InputField* field, const std::string& value) {
    if (field) field->SetText(value);
}

}  // namespace

void UICheat::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.RefObject("boardSingle", _boardSingle);
    reader.RefObject("boardDouble", _boardDouble);
    reader.RefObject("boardTasks", _boardTasks);
    reader.RefObject("boardBuff", _boardBuff);
    reader.RefObject("videoAd", _videoAd);
    reader.Ref("tNameSingle", _tNameSingle);
    reader.Ref("tNumSingle", _tNumSingle);
    reader.Ref("tNameDouble", _tNameDouble);
    reader.Ref("tItemId", _tItemId);
    reader.Ref("tNumDouble", _tNumDouble);
    reader.Ref("tTaskName", _tTaskName);
    reader.Ref("tHour", _tHour);
    reader.Ref("tMinute", _tMinute);
    reader.Ref("tBuffName", _tBuffName);
    reader.Ref("tBuffKey", _tBuffKey);
}

// Sets the first board up directly instead of through CheatTypes(1), which would title it
// "UnLockLevel" without the space.
void UICheat::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    _cheatType = static_cast<int>(CheatType::UnLockLevel);
    ShowOnly(_boardSingle);
    SetText(_tNameSingle, "UnLock Level");
    Write(_tNumSingle, "1");
}

// Own names are tried first, and anything else is left to the base panel, matching the
// fall-through in HandleMessage.
bool UICheat::AcceptsMessage(std::string_view message) const {
    for (std::string_view m : kMessages)
        if (m == message) return true;
    return UIPanel::AcceptsMessage(message);
}

void UICheat::HandleMessage(std::string_view message, std::string_view argument) {
    // An unreadable type becomes 0, which CheatTypes logs and ignores, so the current board stays.
    if (message == "CheatTypes") CheatTypes(Number(argument, 0));
    else if (message == "RefreshNumBtn") RefreshNumBtn(Number(argument, 0));
    else if (message == "OkBtnClick") OkBtnClick();
    else if (message == "RefreshTasksNow") RefreshTasksNow();
    else if (message == "TargetTimeToTasks") TargetTimeToTasks();
    else if (message == "CloseUI" || message == "Close") CloseUI();
    else UIPanel::HandleMessage(message, argument);
}

void UICheat::ShowOnly(eng::GameObject* board) {
    // One pass switches the chosen board on and the others off, so two are not left showing
    // together; boards without a reference are skipped.
    for (eng::GameObject* b : {_boardSingle, _boardDouble, _boardTasks, _boardBuff, _videoAd})
        if (b) b->SetActive(b == board);
}

void UICheat::CheatTypes(int type) {
    // Types 1 to 5 need just a number and share one board, so its title and number are reset on
    // each choice; a value typed for one cheat does not carry over to the next.
    if (type >= 1 && type <= 5) {
        ShowOnly(_boardSingle);
        SetText(_tNameSingle, CheatTypeName(type));
        Write(_tNumSingle, "1");
    } else if (type == 6 || type == 7) {
        ShowOnly(_boardDouble);
        SetText(_tNameDouble, CheatTypeName(type));
        Write(_tNumDouble, "1");
        // The key field starts empty and says what it wants.
        Write(_tItemId, "");
    } else if (type == static_cast<int>(CheatType::refreshTasks)) {
        ShowOnly(_boardTasks);
        SetText(_tTaskName, CheatTypeName(type));
        Write(_tHour, "0");
        Write(_tMinute, "0");
    } else if (type == static_cast<int>(CheatType::AddBuff)) {
        ShowOnly(_boardBuff);
        SetText(_tBuffName, CheatTypeName(type));
        Write(_tBuffKey, "");
    } else if (type == kCheatVideoAd) {
        ShowOnly(_videoAd);
    } else {
        Log::Error("error ,try again");
        return;
    }
    // Reached only for a known type, so after a bad number _cheatType still matches the board on
    // show.
    _cheatType = type;
}

// Null means that the chosen board has no number: the task clock, the buff key or the video-ad
// window. It can also mean that the field's reference is not set.
eng::InputField* UICheat::VisibleNumber() const {
    if (_cheatType == 6 || _cheatType == 7) return _tNumDouble;
    if (_cheatType >= 1 && _cheatType <= 5) return _tNumSingle;
    return nullptr;
}

void UICheat::RefreshNumBtn(int value) {
    eng::InputField* field = VisibleNumber();
    if (!field) return;
    // Unreadable text counts as 0, so a step of 1 turns it into "1"; "3" with a step of -5 stops
    // at "0".
    Write(field, std::to_string(std::max(0, Number(field->Text(), 0) + value)));
}

void UICheat::OkBtnClick() {
    const eng::InputField* field = VisibleNumber();
    // The fallback -1 tells bad text from a real 0, and a typed negative is refused along with it.
    // Boards without a number pass 0, which the calls for them do not use.
    const int number = field ? Number(field->Text(), -1) : 0;
    if (field && number < 0) {
        Log::Error("cheat {0}: '{1}' is not a number", CheatTypeName(_cheatType), field->Text());
        return;
    }
    // These numbers are the CheatType values, so a new cheat needs a case here as well as a board
    // in CheatTypes.
    switch (_cheatType) {
    case 1: CheatManager::UnLockLevel(number); break;
    case 2: CheatManager::AddCoin(number); break;
    case 3: CheatManager::AddPlayerHP(number); break;
    case 4: CheatManager::AddPlayerDamage(number); break;
    case 5: CheatManager::AddPlayerDefense(number); break;
    case 6: CheatManager::AddChip(Read(_tItemId), number); break;
    case 7: CheatManager::AddItem(Read(_tItemId), number); break;
    // OK does nothing on the task board, whose actions arrive as RefreshTasksNow and
    // TargetTimeToTasks.
    case 8: break;
    case 9: CheatManager::AddDebuff(Read(_tBuffKey)); break;
    // Reached with the video-ad window chosen, since 10 has no case of its own.
    default: Log::Error("界面有错误，重新选择试一下"); break;
    }
}

void UICheat::RefreshTasksNow() { CheatManager::RefreshTasksNow(); }

// Passes the hour and minute as raw text; CheatManager checks their ranges and logs a bad time.
void UICheat::TargetTimeToTasks() { CheatManager::TargetTimeToTasks(Read(_tHour), Read(_tMinute)); }

void UICheat::CloseUI() { Close(); }

}  // namespace cq
