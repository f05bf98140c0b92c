// What a player can do in a run and at its edges, as small typed records. The screens, the bot and
// replays all issue these through the command seam, which turns them into the game's own events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace cq::cmd {

// Enters world `level` from home at its floor `offset`, the run's first floor index being `start`.
struct StartRun {
    int level = 0;
    int offset = 0;
    int start = 0;
};
// Enters the task run of task `task` in world `level`, the first floor index being `start`.
struct StartTaskRun {
    int level = 0;
    int start = 0;
    int task = 0;
};
// Enters the dungeon at an unlocked checkpoint (by key).
struct StartAtCheckpoint {
    std::string checkpoint;
};
struct TapRoom {
    int x = 0;
    int y = 0;
};
// Asks for the detail of a room that is face up and not yet entered.
struct LongPressRoom {
    int x = 0;
    int y = 0;
};
struct Cell {
    int x = 0;
    int y = 0;
};
// Uses the item of a pack slot; an item that needs a target takes the cell of a living monster.
struct UseItem {
    int slot = 0;
    std::optional<Cell> target;
};
struct DropItem {
    int slot = 0;
};
struct Craft {
    int recipe = 0;
};
// Answers the open event dialog with a button id; 0 or less declines.
struct AnswerEvent {
    int answer = 1;
};
// Closes the first action dialog still open (the player passes on).
struct AnswerAction {};
// Leaves the run: the result is shown and the run ends as a death would end it.
struct GoHome {};

// ---- at home, between runs ----
// Buys the next floor of the home.
struct BuyFloor {};
// Buys a room of a floor (rooms are bought in order, each after the one before it is clear).
struct BuyRoom {
    int floor = 0;
    int cell = 0;
};
// Cuts a floor's construction (cell -1) or a room's clearing short: with coins at once, or by 300
// seconds for a video watched to the end.
struct SpeedUp {
    int floor = 0;
    int cell = -1;
    bool video = false;
};
// Puts a completed artifact (by key) into a finished room; an empty key takes the room's artifact off.
struct PlaceArtifact {
    int floor = 0;
    int cell = 0;
    std::string artifact;
};
// Turns shards of an artifact set's kind into pieces of its artifacts, `count` at most.
struct UseShards {
    int set = 0;
    int count = 1;
};
struct ChooseHero {
    int hero = 0;
};
struct UpgradeRecipe {
    int recipe = 0;
};
// Pays the entry of the task at a board slot and starts its task run.
struct TakeTask {
    int index = 0;
};

using Command = std::variant<StartRun, StartTaskRun, StartAtCheckpoint, TapRoom, LongPressRoom, UseItem, DropItem,
                             Craft, AnswerEvent, AnswerAction, GoHome, BuyFloor, BuyRoom, SpeedUp, PlaceArtifact,
                             UseShards, ChooseHero, UpgradeRecipe, TakeTask>;

// The commands of the home, which the seam checks and carries apart from those of a run.
template <class T>
concept HomeCommand = std::is_same_v<T, BuyFloor> || std::is_same_v<T, BuyRoom> || std::is_same_v<T, SpeedUp> ||
                      std::is_same_v<T, PlaceArtifact> || std::is_same_v<T, UseShards> ||
                      std::is_same_v<T, ChooseHero> || std::is_same_v<T, UpgradeRecipe> || std::is_same_v<T, TakeTask>;

// Visits a command with one lambda per kind: std::visit(Overload{[](const TapRoom&) {...}, ...}, command).
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// The command as one line of text for logs and refusals ("tap 3 4").
std::string Describe(const Command& command);
// The command as a JSON object {"do": NAME, fields...}, and back; `error` names the fault of a record
// that is not a command.
nlohmann::json ToJson(const Command& command);
std::optional<Command> FromJson(const nlohmann::json& record, std::string& error);

}  // namespace cq::cmd
