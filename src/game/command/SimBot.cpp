/*
 * Plays a run by choosing one command at a time from what the seam would accept. Next answers an
 * open dialog first, then looks at the pack, then at the rooms, and goes home when nothing else is
 * left. The balance policy swaps in its own item and room choices, with random picks among rooms.
 * Commands that Observe reports as having changed nothing are remembered as futile and not tried
 * again until ForgetFloor, so the caller has to report results and announce each new floor for the
 * bot to keep moving.
 */
#include "game/command/SimBot.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/character/Character.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/GameManager.h"

namespace cq {

namespace {

constexpr std::string_view kChecks[] = {"StrCheck", "EndCheck", "AgileCheck", "LuckCheck",
                                        "AlchemyCheck", "BlacksmithCheck", "SurvivalCheck"};
// A check is worth trying from this chance on.
constexpr int kGoodChance = 50;
// Below this share of its HP the hero drinks.
constexpr float kLowHp = 0.4f;
// With this much light left the hero heads for the stairs.
constexpr int kLowLight = 4;
// The balance policy lights a torch below this much light.
constexpr int kTorchLight = 2;
// The balance policy fights a lair's elite on this many visits in a hundred.
constexpr unsigned kEliteVisits = 60;

GameManager* Gm() { return GameManager::Instance(); }
LevelManager* Run() { return Gm() ? Gm()->LevelManager() : nullptr; }
const DataManager* Data() { return DataManager::Instance(); }

bool HasAction(const std::vector<EventInfo>& actions, std::string_view name, bool positive) {
    return std::any_of(actions.begin(), actions.end(), [&](const EventInfo& a) {
        // With positive set, the larger of the first two arguments must be above 0: -5 and 3 pass,
        // -5 and -1 do not.
        return a.name == name && (!positive || (a.args && std::max(a.args->Int(0), a.args->Int(1)) > 0));
    });
}

bool Heals(const InventoryItemInfo& item) {
    return HasAction(item.actions, "HealthChange", true) || HasAction(item.actions, "HpInc", true);
}

// The most an item's actions of that name give.
int Amount(const InventoryItemInfo& item, std::string_view name) {
    int most = 0;
    for (const auto& a : item.actions)
        if (a.name == name && a.args) most = std::max({most, a.args->Int(0), a.args->Int(1)});
    return most;
}

bool IsCheck(const EventInfo& cond) {
    return std::find(std::begin(kChecks), std::end(kChecks), cond.name) != std::end(kChecks);
}

// A card that calls up a lair's elite.
bool IsElite(const CardInfo& card) {
    return std::any_of(card.flipActions.begin(), card.flipActions.end(), [](const EventInfo& a) {
        // The elite is recognised by the text "elite" within the first argument of EnterBattle, so
        // the naming in the data matters here.
        return a.name == "EnterBattle" && a.args && a.args->Str(0).find("elite") != std::string::npos;
    });
}

bool IsStairs(const CardInfo& card) {
    return std::any_of(card.succActions.begin(), card.succActions.end(),
                       [](const CardInfo::CardAction& a) { return a.action.name == "ToNextFloor"; });
}

// Rounds each side needs to bring the other down, one blow a round, a blow never less than 1.
int RoundsToKill(const Character& attacker, const Character& defender) {
    // Rounds up: attack 7 against defence 3 gives blows of 4, and 10 HP take (10 + 3) / 4 = 3
    // rounds. An attack below the defence still deals 1, which also keeps the division from
    // meeting 0.
    const int blow = std::max(1, attacker[AttributeType::ATT] - defender[AttributeType::DEF]);
    return (std::max(0, defender[AttributeType::HP]) + blow - 1) / blow;
}

bool HasLoot(int x, int y) {
    GameManager* gm = GameManager::Instance();
    LootManager* loot = gm ? gm->LootManager() : nullptr;
    return loot && loot->HasLoot(x, y);
}

bool ExpectToWin(const Character& hero, const Character& monster) {
    // A tie counts as a loss: if each side needs 3 rounds, the fight is not taken.
    return RoundsToKill(hero, monster) < RoundsToKill(monster, hero);
}

}  // namespace

std::optional<cmd::Command> SimBot::Next() {
    if (_seam.IsBusy()) return std::nullopt;
    // Dialogs come before the checks on the run, so an open one is answered even when the hero is
    // dead or the result is showing.
    std::optional<cmd::Command> c = Dialog();
    LevelManager* run = Run();
    if (!c && (!run || !run->Player() || _seam.Relays().IsResultShown() || !run->Player()->IsAlive())) return std::nullopt;
    if (!c) c = _policy.balance ? BalanceItem() : Item();
    if (!c) c = _policy.balance ? BalanceRoom() : Room();
    // Reached when the pack and the rooms offer nothing, for instance when the monsters left are
    // too strong for the hero.
    if (!c) c = cmd::GoHome{};
    Count(*c);
    return c;
}

void SimBot::ForgetFloor() {
    // Futile entries and fights are keyed by room position or slot, and the same positions mean
    // other rooms on the next floor.
    _futile.clear();
    _fought.clear();
    // Drawn once for the floor, so the bot does not change its mind about an elite from one call
    // to the next. Values 0 to 59 of the 100 mean it fights.
    if (_policy.balance) _fightElite = _draws() % 100 < kEliteVisits;
}

// Runs before the command is carried out, while the monster or dialog it is aimed at is still
// there to be seen.
void SimBot::Count(const cmd::Command& command) {
    BattleManager* battle = Gm() ? Gm()->BattleManager() : nullptr;
    const auto* tap = std::get_if<cmd::TapRoom>(&command);
    _stats.lastFight = tap && battle && battle->IsEnemyInCell(tap->x, tap->y);
    if (_stats.lastFight) {
        LevelManager* run = Run();
        const LevelInfo* world = run ? run->GetLevelInfo() : nullptr;
        auto& here = _stats.byWorld[world ? world->key : std::string()];
        ++_stats.rounds;
        ++here.first;
        // The insert succeeds only for the first blow at a position, so three taps on one monster
        // make three rounds but one fight.
        if (_fought.insert({tap->x, tap->y}).second) ++_stats.fights, ++here.second;
    }
    if (!std::holds_alternative<cmd::AnswerEvent>(command)) return;
    LevelManager* run = Run();
    const DataManager* data = Data();
    const auto* dialog = _seam.OpenEventDialog();
    const CardInfo* card = run && data ? data->GetData<CardInfo>(run->CurrentCardId()) : nullptr;
    // Only the dialog that asks whether to try is counted; the ones telling the outcome have
    // another name than the card's own.
    if (dialog && card && dialog->dialogName == card->dialog && IsCheck(card->cond)) ++_stats.checks;
}

void SimBot::Observe(const cmd::Command& command, bool changed) {
    if (changed) return;
    // The leading number keeps the kinds apart: recipe 3 is stored as 1, 3, 0 and slot 3 as 2, 3,
    // 0. Futile must build its keys the same way.
    if (const auto* tap = std::get_if<cmd::TapRoom>(&command)) _futile.insert({0, {tap->x, tap->y}});
    else if (const auto* craft = std::get_if<cmd::Craft>(&command)) _futile.insert({1, {craft->recipe, 0}});
    else if (const auto* use = std::get_if<cmd::UseItem>(&command)) _futile.insert({2, {use->slot, 0}});
}

bool SimBot::Futile(const cmd::Command& command) const {
    if (const auto* tap = std::get_if<cmd::TapRoom>(&command)) return _futile.count({0, {tap->x, tap->y}}) > 0;
    if (const auto* craft = std::get_if<cmd::Craft>(&command)) return _futile.count({1, {craft->recipe, 0}}) > 0;
    // The target is left out, so an item that did nothing on one monster is skipped for others too
    // until the floor is forgotten.
    if (const auto* use = std::get_if<cmd::UseItem>(&command)) return _futile.count({2, {use->slot, 0}}) > 0;
    return false;
}

// Answer 0 declines a check and 1 goes ahead. Outside the balance policy a chance of 49 is
// declined and 50 is taken; under it the answer is 1 throughout. Action dialogs are answered only
// when no event dialog is open.
std::optional<cmd::Command> SimBot::Dialog() const {
    if (const auto* dialog = _seam.OpenEventDialog()) {
        LevelManager* run = Run();
        const DataManager* data = Data();
        const CardInfo* card = run && data ? data->GetData<CardInfo>(run->CurrentCardId()) : nullptr;
        // The first dialog of a card asks whether to try; what follows it only tells the outcome.
        if (!_policy.balance && card && dialog->dialogName == card->dialog && run->ConditionInfo() &&
            IsCheck(card->cond) && run->ConditionInfo()->Int(0) < kGoodChance)
            return cmd::AnswerEvent{0};
        return cmd::AnswerEvent{1};
    }
    if (_seam.OpenActionDialogs() > 0) return cmd::AnswerAction{};
    return std::nullopt;
}

std::optional<cmd::Command> SimBot::Item() const {
    LevelManager* run = Run();
    const DataManager* data = Data();
    const Inventory* pack = run->Inventory();
    BattleManager* battle = Gm()->BattleManager();
    if (!pack || !data) return std::nullopt;
    const Character& hero = *run->Player();
    // With 50 HP at most the hero drinks at 19 but not at 20.
    const bool low = static_cast<float>(hero[AttributeType::HP]) < kLowHp * static_cast<float>(run->HPMax());
    for (int slot = 0; slot < pack->Capacity(); ++slot) {
        const auto cell = (*pack)[slot];
        const InventoryItemInfo* item = cell && !cell->Empty() ? data->GetData<InventoryItemInfo>(cell->id) : nullptr;
        if (!item || !item->Usable()) continue;
        if (low && Heals(*item) && !item->requireTarget && Open(cmd::UseItem{slot, std::nullopt})) return cmd::UseItem{slot, std::nullopt};
        // Items that need a target are used as soon as an enemy stands, whatever the hero's HP,
        // and only on the first enemy in the list.
        if (item->requireTarget && battle && !battle->Enemies().empty()) {
            const auto& e = battle->Enemies().front();
            const cmd::UseItem use{slot, cmd::Cell{e->X(), e->Y()}};
            if (Open(use)) return use;
        }
    }
    return CraftOrDrop();
}

// Needs the pack and the data to be there; Item and BalanceItem both check this before they call
// it. Crafting goes first, as it may turn reagents into something useful before anything is thrown
// away.
std::optional<cmd::Command> SimBot::CraftOrDrop() const {
    const DataManager* data = Data();
    const Inventory* pack = Run()->Inventory();
    for (int r = 0; r < data->RecipeCount(); ++r) {
        const RecipeInfo* recipe = data->GetData<RecipeInfo>(r);
        const bool held = recipe && std::all_of(recipe->recipe.begin(), recipe->recipe.end(),
                                                [pack](const IntIntPair& p) { return pack->CheckItem(p.key) >= p.val; });
        if (held && Open(cmd::Craft{r})) return cmd::Craft{r};
    }
    if (pack->IsFull()) {
        // A full pack gives up what it can never use: an item without actions.
        for (int slot = 0; slot < pack->Capacity(); ++slot) {
            const auto cell = (*pack)[slot];
            const InventoryItemInfo* item = cell && !cell->Empty() ? data->GetData<InventoryItemInfo>(cell->id) : nullptr;
            // An item that some recipe uses is kept even when it has no action of its own. The
            // first slot that qualifies is given up, one for each call.
            if (item && !item->Usable() && DataManager::Instance()->GetRecipesWithReagent(cell->id).empty())
                return cmd::DropItem{slot};
        }
    }
    return std::nullopt;
}

// The bot's own memory is asked first, because the seam may accept a command that was already seen
// to change nothing.
bool SimBot::Open(const cmd::Command& command) const { return !Futile(command) && _seam.Refusal(command).empty(); }

// Visits rooms row by row from the left, so callers that keep the first match get the topmost,
// leftmost one in grid order. The map must exist; both callers check it.
void SimBot::ForEachOpenRoom(const std::function<void(const cmd::TapRoom&, bool monster)>& visit) const {
    MapManager* map = Gm()->MapManager();
    BattleManager* battle = Gm()->BattleManager();
    const auto& grid = map->Grid();
    for (int y = 0; y < grid.Rows(); ++y) {
        int start = 0, end = 0;
        grid.GetEnds(y, start, end);
        for (int x = start; x <= end; ++x) {
            const cmd::TapRoom tap{x, y};
            // What a look at the room tells first: face down, or entered with nothing left in it.
            const Tile* tile = grid.Get(x, y);
            if (!tile || !tile->Flipped()) continue;
            const bool monster = battle && battle->IsEnemyInCell(x, y);
            // An explored room stays of interest only while a monster or loot is in it.
            if (tile->Explored() && !monster && !HasLoot(x, y)) continue;
            if (Open(tap)) visit(tap, monster);
        }
    }
}

std::optional<cmd::Command> SimBot::Room() const {
    LevelManager* run = Run();
    MapManager* map = Gm()->MapManager();
    BattleManager* battle = Gm()->BattleManager();
    const DataManager* data = Data();
    if (!map || !data) return std::nullopt;
    std::optional<cmd::Command> fight, explore, stairs, loot;
    ForEachOpenRoom([&](const cmd::TapRoom& tap, bool monster) {
        if (monster) {
            // A monster the hero is not expected to beat is passed over here and not offered in
            // another role either.
            for (const auto& e : battle->Enemies())
                if (e->X() == tap.x && e->Y() == tap.y && e->IsAlive() && !fight && ExpectToWin(*run->Player(), e->Character()))
                    fight = tap;
            return;
        }
        // ForEachOpenRoom has already dropped explored rooms without loot, so a room without a
        // monster that cannot be explored is treated as a place to collect from.
        if (!map->CheckExplorable(tap.x, tap.y)) {
            if (!loot) loot = tap;
            return;
        }
        const CardInfo* card = data->GetData<CardInfo>(map->GetTile(tap.x, tap.y));
        if (card && IsStairs(*card)) {
            if (!stairs) stairs = tap;
        } else if (!explore) {
            explore = tap;
        }
    });
    if (fight) return fight;
    // With a full pack loot is left lying, and the choice moves on to stairs and unexplored rooms.
    if (loot && !run->Inventory()->IsFull()) return loot;
    // With light 5 and a room still to explore the stairs wait; at light 4, or with nothing to
    // explore, they are taken.
    if (stairs && (run->Light() <= kLowLight || !explore)) return stairs;
    if (explore) return explore;
    return stairs;
}

std::optional<cmd::Command> SimBot::BalanceItem() const {
    LevelManager* run = Run();
    const DataManager* data = Data();
    const Inventory* pack = run->Inventory();
    if (!pack || !data) return std::nullopt;
    const Character& hero = *run->Player();
    const bool low = static_cast<float>(hero[AttributeType::HP]) < kLowHp * static_cast<float>(run->HPMax());
    const bool dark = _policy.lightItems && run->Light() < kTorchLight;
    // The best of the pack for what is short: the most healing, the most light.
    int heal = -1, healBest = 0, light = -1, lightBest = 0;
    for (int slot = 0; slot < pack->Capacity(); ++slot) {
        const auto cell = (*pack)[slot];
        const InventoryItemInfo* item = cell && !cell->Empty() ? data->GetData<InventoryItemInfo>(cell->id) : nullptr;
        // Refused and futile items are dropped before the comparison, so a strong one that cannot
        // be used does not hide a weaker one that can.
        if (!item || !item->Usable() || item->requireTarget || !Open(cmd::UseItem{slot, std::nullopt})) continue;
        const int h = std::max(Amount(*item, "HealthChange"), Amount(*item, "HpInc"));
        // The strict comparison from 0 keeps out items that heal nothing and leaves ties to the
        // earlier slot: amounts 10, 25, 25 pick the second.
        if (h > healBest) healBest = h, heal = slot;
        const int l = Amount(*item, "LightChange");
        if (l > lightBest) lightBest = l, light = slot;
    }
    // Healing goes before light when both are short; the other can follow on the next call.
    if (low && heal >= 0) return cmd::UseItem{heal, std::nullopt};
    if (dark && light >= 0) return cmd::UseItem{light, std::nullopt};
    return CraftOrDrop();
}

std::optional<cmd::Command> SimBot::BalanceRoom() {
    LevelManager* run = Run();
    MapManager* map = Gm()->MapManager();
    const DataManager* data = Data();
    if (!map || !data) return std::nullopt;
    std::vector<cmd::TapRoom> explore, fights;
    std::optional<cmd::TapRoom> stairs, loot;
    ForEachOpenRoom([&](const cmd::TapRoom& tap, bool monster) {
        const CardInfo* card = data->GetData<CardInfo>(map->GetTile(tap.x, tap.y));
        if (monster) {
            // On a floor where the draw went against elites, their rooms are left out of the
            // choice altogether.
            if (_fightElite || !card || !IsElite(*card)) fights.push_back(tap);
        } else if (!map->CheckExplorable(tap.x, tap.y)) {
            if (!loot) loot = tap;
        } else if (card && IsStairs(*card)) {
            if (!stairs) stairs = tap;
        } else {
            explore.push_back(tap);
        }
    });
    auto pick = [this](const std::vector<cmd::TapRoom>& from) {
        // The list must not be empty, since size() - 1 would wrap around; both uses below test
        // that first.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(_draws)];
    };
    // Stairs are taken as soon as they are open, then a random unexplored room, then loot if the
    // pack has space. Fights come last, without weighing whether the hero would win.
    if (stairs) return *stairs;
    if (!explore.empty()) return pick(explore);
    if (loot && !run->Inventory()->IsFull()) return *loot;
    if (!fights.empty()) return pick(fights);
    return std::nullopt;
}

}  // namespace cq
