#include "game/dungeonui/UICharacterDetail.h"

#include <algorithm>
#include <string>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerUnit.h"
#include "game/data/DataManager.h"
#include "game/data/HeroList.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"

namespace cq {

void UICharacterDetail::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_title", _title);
    reader.Ref("_desc", _desc);
    reader.Field("_lineHeight", _lineHeight);
    ReadObjectRefs(reader, "_levelBuffs", _levelBuffs);
    ReadObjectRefs(reader, "_battleBuffs", _battleBuffs);
    reader.Ref("_box", _box);
}

void UICharacterDetail::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    GameManager* game = GameManager::Instance();
    const PlayerManager* players = game ? game->PlayerManager() : nullptr;
    const LevelManager* level = game ? game->LevelManager() : nullptr;
    const DataManager* data = DataManager::Instance();
    if (const HeroInfo* hero = players && data ? data->GetData<HeroInfo>(players->HeroId()) : nullptr) {
        SetLocalizedText(_title, hero->name);
        SetLocalizedText(_desc, hero->desc);
    }
    std::vector<std::string> levelTypes, battleTypes;
    if (level) {
        for (const auto& b : level->LevelBuffs())
            if (b) levelTypes.push_back(b->Info().type);
        if (const PlayerUnit* hero = level->BattleUnit())
            for (const auto& b : hero->BattleBuff())
                if (b) battleTypes.push_back(b->Info().type);
    }
    _lines = 0;
    auto showMatches = [this](const std::vector<eng::GameObject*>& lines, const std::vector<std::string>& types) {
        for (eng::GameObject* line : lines) {
            if (!line) continue;
            const bool active = std::find(types.begin(), types.end(), line->Name()) != types.end();
            line->SetActive(active);
            _lines += active;
        }
    };
    showMatches(_levelBuffs, levelTypes);
    showMatches(_battleBuffs, battleTypes);
    eng::RectTransform* box = _box ? _box : Object()->GetComponent<eng::RectTransform>();
    if (!box) return;
    if (_baseHeight < 0) _baseHeight = box->SizeDelta().y;
    box->SetSizeDelta({box->SizeDelta().x, _baseHeight + static_cast<float>(_lines) * _lineHeight});
}

}  // namespace cq
