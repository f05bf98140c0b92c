/*
 * Turns a command into a line of text or a JSON object, and reads such an object back into a
 * command. The two writers visit the variant with one lambda per kind, so a kind added to the
 * variant without a lambda does not compile. The reader compares the "do" name against a chain of
 * names, which the compiler does not check, so a new kind needs its branch there by hand. Reading
 * checks only the shape of a record: whether the slot, room or recipe exists is left to the
 * command seam.
 */
#include "game/command/Command.h"


namespace cq::cmd {

namespace {

std::string Num(int v) { return std::to_string(v); }

// Reads the named whole number of a record into `out`; false (with the fault) when absent or not one.
bool Int(const nlohmann::json& record, const char* name, int& out, std::string& error) {
    // A wrong type fails the same way as a missing field: 3.0 and "3" are both refused, since
    // neither is stored as an integer. On failure `out` keeps its value and only `error` is
    // written.
    auto it = record.find(name);
    if (it == record.end() || !it->is_number_integer()) {
        error = std::string("field '") + name + "' must be a whole number";
        return false;
    }
    // The value is read as 64 bits and narrowed to int only after the range check, so a number too
    // big for int is refused and not cut down. Both ends are allowed: 1000000 passes and 1000001
    // is out of range.
    const auto v = it->get<std::int64_t>();
    if (v < -1000000 || v > 1000000) {
        error = std::string("field '") + name + "' is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Works like Int for a JSON boolean. Numbers do not stand in for one, so 0 and 1 are refused.
bool Bool(const nlohmann::json& record, const char* name, bool& out, std::string& error) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_boolean()) {
        error = std::string("field '") + name + "' must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Works like Int for a JSON string. An empty string passes, which PlaceArtifact depends on: there
// it means taking the artifact off.
bool String(const nlohmann::json& record, const char* name, std::string& out, std::string& error) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_string()) {
        error = std::string("field '") + name + "' must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

// The text is for people and is not read back: some kinds are worded differently from their "do"
// names, such as "buy floor" here and "buyFloor" in JSON.
std::string Describe(const Command& command) {
    return std::visit(Overload{
                          [](const StartRun& c) { return "start " + Num(c.level) + " " + Num(c.offset) + " " + Num(c.start); },
                          [](const StartTaskRun& c) { return "task " + Num(c.level) + " " + Num(c.start) + " " + Num(c.task); },
                          [](const StartAtCheckpoint& c) { return "checkpoint " + c.checkpoint; },
                          [](const TapRoom& c) { return "tap " + Num(c.x) + " " + Num(c.y); },
                          [](const LongPressRoom& c) { return "press " + Num(c.x) + " " + Num(c.y); },
                          [](const UseItem& c) {
                              // The target is added only when there is one: slot 2 aimed at (3, 4)
                              // gives "use 2 on 3 4", and without a target just "use 2".
                              return "use " + Num(c.slot) + (c.target ? " on " + Num(c.target->x) + " " + Num(c.target->y) : "");
                          },
                          [](const DropItem& c) { return "drop " + Num(c.slot); },
                          [](const Craft& c) { return "craft " + Num(c.recipe); },
                          [](const AnswerEvent& c) { return "answer " + Num(c.answer); },
                          [](const AnswerAction&) { return std::string("pass"); },
                          [](const GoHome&) { return std::string("home"); },
                          [](const BuyFloor&) { return std::string("buy floor"); },
                          [](const BuyRoom& c) { return "buy room " + Num(c.floor) + " " + Num(c.cell); },
                          [](const SpeedUp& c) {
                              // A negative cell means the whole floor and is left out: floor 2
                              // with cell -1 and no video reads "speed up 2 by coins", while cell
                              // 3 with a video reads "speed up 2 3 by video".
                              return "speed up " + Num(c.floor) + (c.cell >= 0 ? " " + Num(c.cell) : "") +
                                     (c.video ? " by video" : " by coins");
                          },
                          [](const PlaceArtifact& c) {
                              // An empty key would leave a gap in the line, so it is written as
                              // "nothing": "place nothing in 1 2".
                              return "place " + (c.artifact.empty() ? std::string("nothing") : c.artifact) + " in " +
                                     Num(c.floor) + " " + Num(c.cell);
                          },
                          [](const UseShards& c) { return "shards " + Num(c.set) + " x" + Num(c.count); },
                          [](const ChooseHero& c) { return "hero " + Num(c.hero); },
                          [](const UpgradeRecipe& c) { return "upgrade " + Num(c.recipe); },
                          [](const TakeTask& c) { return "take task " + Num(c.index); },
                      },
                      command);
}

// Each pair in the braces becomes a field because its first part is a string; that is how the JSON
// library tells an object from an array. The names written here must stay equal to those FromJson
// looks up, or saved commands no longer read back.
nlohmann::json ToJson(const Command& command) {
    using J = nlohmann::json;
    return std::visit(Overload{
                          [](const StartRun& c) { return J{{"do", "start"}, {"level", c.level}, {"offset", c.offset}, {"start", c.start}}; },
                          [](const StartTaskRun& c) { return J{{"do", "task"}, {"level", c.level}, {"start", c.start}, {"task", c.task}}; },
                          [](const StartAtCheckpoint& c) { return J{{"do", "checkpoint"}, {"checkpoint", c.checkpoint}}; },
                          [](const TapRoom& c) { return J{{"do", "tap"}, {"x", c.x}, {"y", c.y}}; },
                          [](const LongPressRoom& c) { return J{{"do", "press"}, {"x", c.x}, {"y", c.y}}; },
                          [](const UseItem& c) {
                              // The object is built without a target first, and the field is added
                              // only if one is set, because FromJson takes a missing "target" as
                              // none. Slot 2 at (3, 4) becomes {"do": "use", "slot": 2, "target":
                              // [3, 4]}.
                              J j{{"do", "use"}, {"slot", c.slot}};
                              if (c.target) j["target"] = J::array({c.target->x, c.target->y});
                              return j;
                          },
                          [](const DropItem& c) { return J{{"do", "drop"}, {"slot", c.slot}}; },
                          [](const Craft& c) { return J{{"do", "craft"}, {"recipe", c.recipe}}; },
                          [](const AnswerEvent& c) { return J{{"do", "answer"}, {"answer", c.answer}}; },
                          [](const AnswerAction&) { return J{{"do", "pass"}}; },
                          [](const GoHome&) { return J{{"do", "home"}}; },
                          [](const BuyFloor&) { return J{{"do", "buyFloor"}}; },
                          [](const BuyRoom& c) { return J{{"do", "buyRoom"}, {"floor", c.floor}, {"cell", c.cell}}; },
                          [](const SpeedUp& c) {
                              // All fields are written, even a cell of -1, since FromJson demands
                              // each of them.
                              return J{{"do", "speedUp"}, {"floor", c.floor}, {"cell", c.cell}, {"video", c.video}};
                          },
                          [](const PlaceArtifact& c) {
                              return J{{"do", "place"}, {"floor", c.floor}, {"cell", c.cell}, {"artifact", c.artifact}};
                          },
                          [](const UseShards& c) { return J{{"do", "useShards"}, {"set", c.set}, {"count", c.count}}; },
                          [](const ChooseHero& c) { return J{{"do", "chooseHero"}, {"hero", c.hero}}; },
                          [](const UpgradeRecipe& c) { return J{{"do", "upgradeRecipe"}, {"recipe", c.recipe}}; },
                          [](const TakeTask& c) { return J{{"do", "takeTask"}, {"index", c.index}}; },
                      },
                      command);
}

// Returns the command, or nullopt with the first fault found in `error`; on success `error` is
// left as it was. Fields a kind does not know are ignored. The defaults of the structs do not fill
// in for missing fields, so a "speedUp" without "cell" is refused although the struct starts at
// -1.
std::optional<Command> FromJson(const nlohmann::json& record, std::string& error) {
    // The order matters: reading "do" from a const object is only allowed once it is known to be
    // there, and `contains` comes after the test that the record is an object at all.
    if (!record.is_object() || !record.contains("do") || !record["do"].is_string()) {
        error = "a command is an object with a string field 'do'";
        return std::nullopt;
    }
    const std::string name = record["do"].get<std::string>();
    if (name == "start") {
        StartRun c;
        // The `||` chain stops at the first bad field, so `error` names that one and later fields
        // are not looked at. The other branches with several fields work the same way.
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
        StartAtCheckpoint c;
        if (!String(record, "checkpoint", c.checkpoint, error)) return std::nullopt;
        return c;
    }
    // Both kinds carry the same two fields, so they are read once and the name then picks the
    // type. {"do": "tap", "x": 3} fails with "field 'y' must be a whole number".
    if (name == "tap" || name == "press") {
        int x = 0, y = 0;
        if (!Int(record, "x", x, error) || !Int(record, "y", y, error)) return std::nullopt;
        if (name == "tap") return TapRoom{x, y};
        return LongPressRoom{x, y};
    }
    if (name == "use") {
        UseItem c;
        if (!Int(record, "slot", c.slot, error)) return std::nullopt;
        // This is the one optional field. Leaving it out means no target, but once present it must
        // be an array of exactly two whole numbers, so a null or [3] is refused.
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
    // These three kinds have no fields, so the name alone is enough.
    if (name == "pass") return AnswerAction{};
    if (name == "home") return GoHome{};
    if (name == "buyFloor") return BuyFloor{};
    if (name == "buyRoom") {
        BuyRoom c;
        if (!Int(record, "floor", c.floor, error) || !Int(record, "cell", c.cell, error)) return std::nullopt;
        return c;
    }
    if (name == "speedUp") {
        SpeedUp c;
        if (!Int(record, "floor", c.floor, error) || !Int(record, "cell", c.cell, error) ||
            !Bool(record, "video", c.video, error))
            return std::nullopt;
        return c;
    }
    if (name == "place") {
        PlaceArtifact c;
        if (!Int(record, "floor", c.floor, error) || !Int(record, "cell", c.cell, error) ||
            !String(record, "artifact", c.artifact, error))
            return std::nullopt;
        return c;
    }
    if (name == "useShards") {
        UseShards c;
        if (!Int(record, "set", c.set, error) || !Int(record, "count", c.count, error)) return std::nullopt;
        return c;
    }
    if (name == "chooseHero") {
        ChooseHero c;
        if (!Int(record, "hero", c.hero, error)) return std::nullopt;
        return c;
    }
    if (name == "upgradeRecipe") {
        UpgradeRecipe c;
        if (!Int(record, "recipe", c.recipe, error)) return std::nullopt;
        return c;
    }
    if (name == "takeTask") {
        TakeTask c;
        if (!Int(record, "index", c.index, error)) return std::nullopt;
        return c;
    }
    // Reached only when no name matched. The comparison is exact, so "buyfloor" is unknown while
    // "buyFloor" is not.
    error = "unknown command '" + name + "'";
    return std::nullopt;
}

}  // namespace cq::cmd
