// An engine operation that completes on a later frame (a scene load, an asset load, a transfer).
// Tasks await it; its owner marks progress and completion from the main thread.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : _progress; }
    const std::string& Error() const { return _error; }

    void SetProgress(float p) { _progress = p; }
    void Complete(std::string error = {}) {
        _done = true;
        _error = std::move(error);
    }

private:
    bool _done = false;
    float _progress = 0;
    std::string _error;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace eng
