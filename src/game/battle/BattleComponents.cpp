/*
 * Hands the lower layers callbacks in place of battle types. The kill-count and cell-attack
 * callbacks look the battle manager up at the moment of the call, so they can be set before one
 * exists, and answer 0 or false while there is none.
 */
#include "game/battle/BattleComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/BattleManager.h"
#include "game/battle/HeroSkill.h"
#include "game/battle/PlayerUnit.h"
#include "game/data/HeroList.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"

namespace cq {

void RegisterBattleComponents() {
    eng::ComponentRegistry::Register<BattleManager>("BattleManager");

    LevelManager::SetBattleSide({
        [](Character& player, cq::Inventory& inventory) {
            // Held by a shared_ptr because BattleManager::BeforeTileExplored locks the unit's
            // weak_from_this; without such an owner it would find no hero and start no round.
            auto unit = std::make_shared<PlayerUnit>(player);
            unit->SetInventory(&inventory);
            return unit;
        },
        [] {
            GameManager* gm = GameManager::Instance();
            cq::BattleManager* battle = gm ? gm->BattleManager() : nullptr;
            return battle ? battle->ReadKillCount() : 0;
        },
        [](PlayerUnit& hero, int battleBuffId) { return hero.AddBattleBuff(battleBuffId); },
        [](PlayerUnit& hero, const std::string& type) { return hero.RemoveBattleBuffOfGroup(type); },
        [](int damage, int x, int y) {
            GameManager* gm = GameManager::Instance();
            cq::BattleManager* battle = gm ? gm->BattleManager() : nullptr;
            return battle && battle->AttackInCell(damage, x, y);
        },
    });
    // The skills stop when the progression drops the handle (their destructors stop them).
    PlayerManager::SetHeroSkillFactory([](const HeroInfo& hero) -> std::shared_ptr<void> {
        auto skills = std::make_shared<std::vector<std::unique_ptr<HeroSkill>>>(
            HeroSkill::ReadSkills(hero, DungeonServices::Text(hero.skillName)));
        // Init runs once the whole list is built. The shared_ptr<void> still remembers the
        // vector's real type, so dropping the last handle destroys the skills properly.
        for (auto& s : *skills) s->Init();
        return skills;
    });
}

}  // namespace cq
