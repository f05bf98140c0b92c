#include "game/frame/GameManager.h"

#include "engine/scene/FieldReader.h"

namespace cq {

void GameManager::Init(ElementPool* pool) {
    SceneSingleton::Init(pool);
    if (_chooseLanguage) _chooseLanguage();
}

void GameManager::ReadFields(eng::FieldReader& reader) {
    reader.RefComponent("_mapManager", "MapManager", _mapManager);
    reader.RefComponent("_levelManager", "LevelManager", _levelManager);
    reader.RefComponent("_playerManager", "PlayerManager", _playerManager);
    reader.RefComponent("_battleManager", "BattleManager", _battleManager);
    reader.RefComponent("_lootManager", "LootManager", _lootManager);
    reader.RefComponent("_tasksManager", "TasksManager", _tasksManager);
    reader.RefComponent("_shareController", "GeneralSharing", _shareController);
    reader.RefComponent("_bgm", "BackgroundMusic", _bgm);
}

}  // namespace cq
