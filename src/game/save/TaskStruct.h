// One task of the player's task list as the account stores it: the task, its level, the difficulty drawn
// and whether it is done.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace cq {

class TaskStruct {
public:
    // Null when the stored task has none, as a file may hold.
    std::optional<std::string> taskKey;
    std::optional<std::string> taskLevelKey;
    int diff = 0;

    TaskStruct() = default;
    TaskStruct(std::optional<std::string> key, std::optional<std::string> levelKey, int difficulty, bool finish)
        : taskKey(std::move(key)), taskLevelKey(std::move(levelKey)), diff(difficulty), isFinish(finish) {}

    bool IsFinish() const { return isFinish; }
    void SetIsFinish(bool finish) { isFinish = finish; }

private:
    // Stored under this name, so it keeps the stored spelling rather than the private-field one.
    bool isFinish = false;
};

}  // namespace cq
