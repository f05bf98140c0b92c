#include "game/command/Command.h"


namespace cq::cmd {

namespace {

std::string Num(int v) { return std::to_string(v); }

// Reads the named whole number of a record into `out`; false (with the fault) when absent or not one.
bool Int(const nlohmann::json& record, const char* name, int& out, std::string& error) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_number_integer()) {
        error = std::string("field '") + name + "' must be a whole number";
        return false;
    }
    const auto v = it->get<std::int64_t>();
    if (v < -1000000 || v > 1000000) {
        error = std::string("field '") + name + "' is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::string Describe(const Command& command) {
    return std::visit(Overload{
                          [](const StartRun& c) { return "start " + Num(c.level) + " " + Num(c.offset) + " " + Num(c.start); },
                          [](const StartTaskRun& c) { return "task " + Num(c.level) + " " + Num(c.start) + " " + Num(c.task); },
                          [](const StartAtCheckpoint& c) { return "checkpoint " + c.checkpoint; },
                          [](const TapRoom& c) { return "tap " + Num(c.x) + " " + Num(c.y); },
                          [](const LongPressRoom& c) { return "press " + Num(c.x) + " " + Num(c.y); },
                          [](const UseItem& c) {
                              return "use " + Num(c.slot) + (c.target ? " on " + Num(c.target->x) + " " + Num(c.target->y) : "");
                          },
                          [](const DropItem& c) { return "drop " + Num(c.slot); },
                          [](const Craft& c) { return "craft " + Num(c.recipe); },
                          [](const AnswerEvent& c) { return "answer " + Num(c.answer); },
                          [](const AnswerAction&) { return std::string("pass"); },
                          [](const GoHome&) { return std::string("home"); },
                      },
                      command);
}

nlohmann::json ToJson(const Command& command) {
    using J = nlohmann::json;
    return std::visit(Overload{
                          [](const StartRun& c) { return J{{"do", "start"}, {"level", c.level}, {"offset", c.offset}, {"start", c.start}}; },
                          [](const StartTaskRun& c) { return J{{"do", "task"}, {"level", c.level}, {"start", c.start}, {"task", c.task}}; },
                          [](const StartAtCheckpoint& c) { return J{{"do", "checkpoint"}, {"checkpoint", c.checkpoint}}; },
                          [](const TapRoom& c) { return J{{"do", "tap"}, {"x", c.x}, {"y", c.y}}; },
                          [](const LongPressRoom& c) { return J{{"do", "press"}, {"x", c.x}, {"y", c.y}}; },
                          [](const UseItem& c) {
                              J j{{"do", "use"}, {"slot", c.slot}};
                              if (c.target) j["target"] = J::array({c.target->x, c.target->y});
                              return j;
                          },
                          [](const DropItem& c) { return J{{"do", "drop"}, {"slot", c.slot}}; },
                          [](const Craft& c) { return J{{"do", "craft"}, {"recipe", c.recipe}}; },
                          [](const AnswerEvent& c) { return J{{"do", "answer"}, {"answer", c.answer}}; },
                          [](const AnswerAction&) { return J{{"do", "pass"}}; },
                          [](const GoHome&) { return J{{"do", "home"}}; },
                      },
                      command);
}

std::optional<Command> FromJson(const nlohmann::json& record, std::string& error) {
    if (!record.is_object() || !record.contains("do") || !record["do"].is_string()) {
        error = "a command is an object with a string field 'do'";
        return std::nullopt;
    }
    const std::string name = record["do"].get<std::string>();
    if (name == "start") {
        StartRun c;
        if (!Int(record, "level", c.level, error) || !Int(record, "offset", c.offset, error) || !Int(record, "start", c.start, error))
            return std::nullopt;
        return c;
    }
    if (name == "task") {
        StartTaskRun c;
        if (!Int(record, "level", c.level, error) || !Int(record, "start", c.start, error) || !Int(record, "task", c.task, error))
            return std::nullopt;
        return c;
    }
    if (name == "checkpoint") {
        auto it = record.find("checkpoint");
        if (it == record.end() || !it->is_string()) {
            error = "field 'checkpoint' must be a string";
            return std::nullopt;
        }
        return StartAtCheckpoint{it->get<std::string>()};
    }
    if (name == "tap" || name == "press") {
        int x = 0, y = 0;
        if (!Int(record, "x", x, error) || !Int(record, "y", y, error)) return std::nullopt;
        if (name == "tap") return TapRoom{x, y};
        return LongPressRoom{x, y};
    }
    if (name == "use") {
        UseItem c;
        if (!Int(record, "slot", c.slot, error)) return std::nullopt;
        if (auto it = record.find("target"); it != record.end()) {
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer()) {
                error = "field 'target' must be two whole numbers";
                return std::nullopt;
            }
            c.target = Cell{(*it)[0].get<int>(), (*it)[1].get<int>()};
        }
        return c;
    }
    if (name == "drop") {
        DropItem c;
        if (!Int(record, "slot", c.slot, error)) return std::nullopt;
        return c;
    }
    if (name == "craft") {
        Craft c;
        if (!Int(record, "recipe", c.recipe, error)) return std::nullopt;
        return c;
    }
    if (name == "answer") {
        AnswerEvent c;
        if (!Int(record, "answer", c.answer, error)) return std::nullopt;
        return c;
    }
    if (name == "pass") return AnswerAction{};
    if (name == "home") return GoHome{};
    error = "unknown command '" + name + "'";
    return std::nullopt;
}

}  // namespace cq::cmd
