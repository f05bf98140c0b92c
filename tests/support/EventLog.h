// A bus listener for tests: writes down every event it hears as "Name(strings...,ints...,floats...)", in
// the order heard, and lets the event go on.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/EventArgs.h"
#include "game/frame/GameEventDispatcher.h"

namespace cqtest {

class EventLog {
public:
    // After every game handler, so it hears what the chain let through.
    void Listen(std::string_view name, int priority = 1000) {
        auto& h = _handlers.emplace_back([this, n = std::string(name)](const cq::EventArgs& a) {
            std::string line = n + "(";
            bool first = true;
            auto add = [&](const std::string& v) {
                line += (first ? "" : ",") + v;
                first = false;
            };
            for (int i = 0; i < a.StrLen(); ++i) add(a.Str(i));
            for (int i = 0; i < a.IntLen(); ++i) add(std::to_string(a.Int(i)));
            for (int i = 0; i < a.FloatLen(); ++i) add(std::to_string(a.Float(i)));
            lines.push_back(line + ")");
            return false;
        });
        _names.emplace_back(name);
        cq::GameEventDispatcher::Instance()->Register(name, cq::EventHandler::Of(h), priority);
    }
    void Stop() {
        auto* bus = cq::GameEventDispatcher::Instance();
        auto it = _handlers.begin();
        for (const auto& n : _names) {
            if (bus) bus->Unregister(n, cq::EventHandler::Of(*it));
            ++it;
        }
        _handlers.clear();
        _names.clear();
    }
    ~EventLog() { Stop(); }
    // The lines of one event, in order.
    std::vector<std::string> Of(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.compare(0, name.size() + 1, std::string(name) + "(") == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

private:
    std::list<std::function<bool(const cq::EventArgs&)>> _handlers;
    std::vector<std::string> _names;
};

}  // namespace cqtest
