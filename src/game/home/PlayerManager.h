// The keeper of everything the player keeps between runs: the one live account and the choice of hero.
// It derives the hero's run attributes from the hero's row and the artifacts placed in the home, answers
// the run controller's questions when a run starts, and takes in what a finished run brings home.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Pairs.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SharedEnums.h"
#include "game/save/Account.h"

namespace cq {

class Character;
struct HeroInfo;

class PlayerManager final : public BehaviourEx {
public:
    PlayerManager();
    ~PlayerManager() override;

    void Init(ElementPool* pool) override;
    void Release() override;

    // Where the account is kept: "account.sav" in the persistent data folder.
    static std::string AccountPath();

    Account4* Account() const { return _account.get(); }
    int HeroId() const { return _curHeroId; }
    int SuitLevel() const;
    int Tutorial() const { return _currentTutorial; }
    bool Cloud() const { return _cloud; }

    // ---- what a run asks when it starts, for the current hero ----
    std::unique_ptr<Character> GetCharacter() const;
    std::array<int, 4> GetAttribute() const { return _playerAttributes; }
    std::array<int, 3> GetSkillAttribute() const { return _playerSkills; }
    std::vector<int> GetInitInventory() const;
    // key = light capacity, val = starting light
    IntIntPair GetLightSettings() const;
    float GetPlayerAttributeUpgrade(PlayerAttr attr) const;
    std::array<int, 4> GetScoreFactor() const;

    // Takes in a finished run: coins, shards and the best records. Nothing is saved here; entering the
    // home saves.
    void GetLevelResult(int coin, const std::vector<IntIntPair>& shard, int floor, int kill, int tiles);
    void ChangeCoinAtOther(int value) { ChangeCoin(value); }

    // The hero's attributes from the row and the placed artifacts.
    void UpdatePlayerAttributes();
    // Writes the account to its file.
    void SaveDocument();

    bool OnEnterHome(const EventArgs& args);
    bool OnEnterDungeon(const EventArgs& args);

private:
    eng::Task StartUp();
    void ChangeCoin(int delta);
    const HeroInfo* Hero() const;

    int _curHeroId = 0;
    std::array<int, 4> _playerAttributes{};
    std::array<int, 3> _playerSkills{};
    int _currentTutorial = 0;
    std::shared_ptr<Account4> _account;
    bool _cloud = false;
    bool _cloudEnabling = false;
};

}  // namespace cq
