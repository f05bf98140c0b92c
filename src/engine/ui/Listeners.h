// The callbacks a control runs on a change, each under an id for its removal. A listener may add or
// remove listeners while they run: the ones present when the call began all run.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <typename... Args>
class Listeners final {
public:
    int Add(std::function<void(Args...)> listener) {
        _list.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void Remove(int id) {
        _list.erase(std::remove_if(_list.begin(), _list.end(), [id](const auto& l) { return l.first == id; }),
                    _list.end());
    }
    void Call(Args... args) const {
        auto list = _list;
        for (auto& l : list)
            if (l.second) l.second(args...);
    }
    void Clear() { _list.clear(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> _list;
    int _nextId = 1;
};

}  // namespace eng
