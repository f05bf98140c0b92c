/*
 * Picks the next command for the home by building candidates in a fixed order of preference and
 * returning the first that the seam does not refuse. The bot carries nothing out: the caller is
 * handed a command, and a later call to Next starts again from the top against the account as it
 * then stands. The one thing remembered between calls is whether a video was already offered.
 */
#include "game/command/HomeBot.h"

#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"

namespace cq {

namespace {

// Coins kept back for the home before recipes are upgraded.
constexpr int kRecipeReserve = 400;
constexpr int kBoardSlots = 3;

const DataManager* Data() { return DataManager::Instance(); }
PlayerManager* Player() { return GameManager::Instance() ? GameManager::Instance()->PlayerManager() : nullptr; }

}  // namespace

// An empty refusal text means the command would be accepted now.
bool HomeBot::Accepted(const cmd::Command& command) const { return _seam.Refusal(command).empty(); }

std::optional<cmd::Command> HomeBot::Next() {
    const DataManager* data = Data();
    PlayerManager* player = Player();
    if (!data || !player || !player->Account()) return std::nullopt;
    const Account4& account = *player->Account();
    for (int set = 0; set < data->ArtifactSetCount(); ++set) {
        const ArtifactSetInfo* info = data->GetData<ArtifactSetInfo>(set);
        // Offers the whole stock of the set's shard at once. With none owned the count is 0, which
        // is refused as less than one, so the loop moves on to the next set.
        const cmd::Command use = cmd::UseShards{set, account.GetShardCount(data->GetKey<ShardInfo>(info->shard))};
        if (Accepted(use)) return use;
    }
    if (auto hero = Hero()) return hero;
    if (auto place = Placement()) return place;
    for (int floor = 0; floor < account.FloorCount(); ++floor)
        for (int cell = 1; cell < GameConstant::CellCount; ++cell)
            if (Accepted(cmd::BuyRoom{floor, cell})) return cmd::BuyRoom{floor, cell};
    if (Accepted(cmd::BuyFloor{})) return cmd::BuyFloor{};
    if (auto video = Video()) {
        // Set as soon as the command is handed out, since Video() is const and cannot note it.
        // Without it each further call would offer another video while something is still being
        // built.
        _videoWatched = true;
        return video;
    }
    if (account.coin >= kRecipeReserve)
        for (int recipe = 0; recipe < data->RecipeCount(); ++recipe)
            if (Accepted(cmd::UpgradeRecipe{recipe})) return cmd::UpgradeRecipe{recipe};
    return std::nullopt;
}

std::optional<cmd::Command> HomeBot::Task() const {
    for (int index = 0; index < kBoardSlots; ++index)
        if (Accepted(cmd::TakeTask{index})) return cmd::TakeTask{index};
    return std::nullopt;
}

std::optional<cmd::Command> HomeBot::Hero() const {
    const DataManager* data = Data();
    // The newest hero unlocked; nothing when it is already the one in play.
    for (int hero = data->HeroCount() - 1; hero > 0; --hero) {
        // The refusal text itself steers this loop, so its wording in HomeCommands must keep
        // "already chosen". Without that stop the loop would go on to an older unlocked hero, and
        // repeated calls would swap between the two.
        const std::string why = _seam.Refusal(cmd::ChooseHero{hero});
        if (why.empty()) return cmd::ChooseHero{hero};
        if (why.find("already chosen") != std::string::npos) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<cmd::Command> HomeBot::Placement() const {
    const DataManager* data = Data();
    const Account4& account = *Player()->Account();
    auto standsAnywhere = [&](const std::string& key) {
        if (account.artifacts)
            for (const auto& r : *account.artifacts)
                if (r && r->artifact && r->artifact->key == key && r->floor >= 0) return true;
        return false;
    };
    auto occupied = [&](int floor, int cell) {
        if (account.artifacts)
            for (const auto& r : *account.artifacts)
                if (r && r->floor == floor && r->cell == cell) return true;
        return false;
    };
    for (int id = 0; id < data->ArtifactCount(); ++id) {
        const std::string key = data->GetKey<ArtifactInfo>(id);
        // The seam refuses an artifact only in the room where it already stands, so without
        // standsAnywhere the bot would keep moving one artifact between empty rooms.
        if (!Player()->IsArtifactCompleted(key) || standsAnywhere(key)) continue;
        for (int floor = 0; floor < account.FloorCount(); ++floor)
            for (int cell = 0; cell < GameConstant::CellCount; ++cell)
                if (!occupied(floor, cell) && Accepted(cmd::PlaceArtifact{floor, cell, key}))
                    return cmd::PlaceArtifact{floor, cell, key};
    }
    return std::nullopt;
}

std::optional<cmd::Command> HomeBot::Video() const {
    if (_videoWatched) return std::nullopt;
    const Account4& account = *Player()->Account();
    for (int floor = account.FloorCount() - 1; floor >= 0; --floor) {
        // Cell -1 stands for the floor itself. Once the floor is built that command is refused and
        // its rooms are tried in turn, the highest floor first.
        if (Accepted(cmd::SpeedUp{floor, -1, true})) return cmd::SpeedUp{floor, -1, true};
        for (int cell = 0; cell < GameConstant::CellCount; ++cell)
            if (Accepted(cmd::SpeedUp{floor, cell, true})) return cmd::SpeedUp{floor, cell, true};
    }
    return std::nullopt;
}

}  // namespace cq
