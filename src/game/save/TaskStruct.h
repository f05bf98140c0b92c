// One task of the player's task list as the account stores it: the task, its level, the difficulty drawn
// and whether it is done.
#pragma once

#include <string>
#include <utility>

namespace cq {

class TaskStruct {
public:
    std::string taskKey;
    std::string taskLevelKey;
    int diff = 0;

    TaskStruct() = default;
    TaskStruct(std::string key, std::string levelKey, int difficulty, bool finish)
        : taskKey(std::move(key)), taskLevelKey(std::move(levelKey)), diff(difficulty), isFinish(finish) {}

    bool IsFinish() const { return isFinish; }
    void SetIsFinish(bool finish) { isFinish = finish; }

private:
    // Stored under this name, so it keeps the stored spelling rather than the private-field one.
    bool isFinish = false;
};

}  // namespace cq
