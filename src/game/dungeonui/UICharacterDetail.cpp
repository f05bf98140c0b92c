/*
 * Fills the hero detail panel from the state of the run at the moment of Init. It writes the
 * hero's texts, portrait and figures, gathers the types of the carried level and battle buffs, and
 * shows the authored lines whose object names match those types. The number of lines shown then
 * decides whether the placeholder appears and how tall the box becomes, so both must come after
 * the matching.
 */
#include "game/dungeonui/UICharacterDetail.h"

#include <algorithm>
#include <iterator>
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
    ReadObjectRefs(reader, "_portraits", _portraits);
    ReadComponentRefs(reader, "_figures", _figures);
    reader.RefObject("_noBuffs", _noBuffs);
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
    // Without a player manager the id is -1, which equals no index, so every portrait is hidden.
    const int heroId = players ? players->HeroId() : -1;
    for (std::size_t i = 0; i < _portraits.size(); ++i)
        if (_portraits[i]) _portraits[i]->SetActive(static_cast<int>(i) == heroId);
    if (level && level->Player()) {
        const int figures[] = {level->GetPlayerAttribute(PlayerAttr::Strength), level->GetPlayerAttribute(PlayerAttr::Endurance),
                               level->GetPlayerAttribute(PlayerAttr::Agile), level->GetPlayerAttribute(PlayerAttr::Luck),
                               level->GetSkillAttribute(PlayerSkill::Alchemy), level->GetSkillAttribute(PlayerSkill::Blacksmith),
                               level->GetSkillAttribute(PlayerSkill::Survival)};
        // The order of `figures` is the order in which the texts are wired; the shorter of the two
        // lists ends the loop.
        for (std::size_t i = 0; i < _figures.size() && i < std::size(figures); ++i)
            if (_figures[i]) _figures[i]->text = std::to_string(figures[i]);
    }
    std::vector<std::string> levelTypes, battleTypes;
    if (level) {
        for (const auto& b : level->LevelBuffs())
            if (b) levelTypes.push_back(b->Info().type);
        if (const PlayerUnit* hero = level->BattleUnit())
            for (const auto& b : hero->BattleBuff())
                if (b) battleTypes.push_back(b->Info().type);
    }
    // Both calls of showMatches add to this count, so it starts again from 0 at each Init.
    _lines = 0;
    auto showMatches = [this](const std::vector<eng::GameObject*>& lines, const std::vector<std::string>& types) {
        for (eng::GameObject* line : lines) {
            if (!line) continue;
            const bool active = std::find(types.begin(), types.end(), line->Name()) != types.end();
            line->SetActive(active);
            // The bool adds 1 or 0. The loop runs over lines, not buffs, so two buffs of one type
            // still count as one line.
            _lines += active;
        }
    };
    showMatches(_levelBuffs, levelTypes);
    showMatches(_battleBuffs, battleTypes);
    if (_noBuffs) _noBuffs->SetActive(_lines == 0);
    eng::RectTransform* box = _box ? _box : Object()->GetComponent<eng::RectTransform>();
    if (!box) return;
    // A negative value means not yet measured. Measuring at a later Init would take a height that
    // already includes buff lines, and the panel would grow each time.
    if (_baseHeight < 0) _baseHeight = box->SizeDelta().y;
    const int shown = _lines + (_noBuffs && _lines == 0 ? 1 : 0);
    // With a base of 200 and a line height of 30, three lines give 290; no buffs with a
    // placeholder give 230.
    box->SetSizeDelta({box->SizeDelta().x, _baseHeight + static_cast<float>(shown) * _lineHeight});
}

}  // namespace cq
