/*
 * Runs a fixed demonstration through the widgets the panel refers to. Play first feeds sample
 * values to the bars, coins, buffs, notices, speech and portrait effect, then works on the real
 * pack: it refreshes the slots, drops one item, tries to add three and tells the slots to animate
 * each change. References are checked before use, so a panel may leave some out. Without a pack or
 * item data, only the first part plays.
 */
#include "game/widgets/UIWidgetsReview.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RawImage.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/GameManager.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"
#include "game/widgets/IconSprites.h"
#include "game/widgets/UIBuffDisplay.h"
#include "game/widgets/UIInfoEffectList.h"
#include "game/widgets/UIInventorySlot.h"
#include "game/widgets/UINumberChart.h"
#include "game/widgets/UIPlayerEffect.h"
#include "game/widgets/UISliderAnimation.h"
#include "game/widgets/UITextTypeWriter.h"
#include "game/widgets/UiPoint.h"

namespace cq {

void UIWidgetsReview::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_hp", _hp);
    reader.Ref("_light", _light);
    reader.Ref("_coins", _coins);
    reader.Ref("_notices", _notices);
    reader.Ref("_speech", _speech);
    reader.Ref("_speechText", _speechText);
    reader.Ref("_effect", _effect);
    ReadComponentRefs(reader, "_buffs", _buffs);
    ReadComponentRefs(reader, "_slots", _slots);
    reader.Field("_talkKey", _talkKey);
}

void UIWidgetsReview::Play() {
    if (_hp) {
        // Reset jumps to 10 at once; SetValue then leaves the bar three steps to count, up to 13.
        _hp->SetMax(20);
        _hp->Reset(10);
        _hp->SetValue(13);
    }
    if (_light) {
        _light->SetMax(10);
        _light->Reset(7);
        _light->SetValue(4);
    }
    if (_coins) {
        // A delta of 0 sets the starting number without a pop-up. The next two calls queue +5 and
        // -2, while the text already reads 45.
        _coins->Change(42, 0);
        _coins->Change(47, 5);
        _coins->Change(45, -2);
    }
    const int counts[] = {4, 1, 2, 6};
    // The four counts repeat over a longer list, so a fifth buff gets 4 again.
    for (std::size_t i = 0; i < _buffs.size(); ++i)
        if (_buffs[i]) _buffs[i]->SetCount(counts[i % 4]);
    if (_notices) {
        _notices->Play(IconSprite("buff:Haunted"), "", "<color=red>-" + Localize("ids_lb_haunted") + "</color>", "");
        _notices->Play(IconSprite("buff:Restore"), "", "<color=green>+" + Localize("ids_lb_restore") + "</color>", "");
    }
    if (_speech) _speech->Play("dialog_start");
    if (_speechText) _speechText->StartPlay(Localize(_talkKey), nullptr);
    if (_effect) {
        // Over a picture of one colour, which the effect's tint colours, as the hero's own picture would be.
        if (_effect->img && !_effect->img->texture) _effect->img->texture = eng::Texture::Filled(4, 4, 0xFFFFFFFF);
        _effect->Play();
    }

    // Items fly in and out of the pack of the run on screen, which really changes.
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->LevelManager() : nullptr;
    Inventory* pack = level ? level->Inventory() : nullptr;
    DataManager* data = DataManager::Instance();
    if (!pack || !data) return;
    for (UIInventorySlot* slot : _slots)
        if (slot) slot->UpdateInfo();
    // The last item of the pack flies out first, and its slot takes the next one in.
    for (int i = std::min(pack->Capacity(), static_cast<int>(_slots.size())) - 1; i >= 0; --i) {
        // The scan runs down from the last index that both the pack and the slots have: with a
        // capacity of 8 and 5 slots it starts at 4. It stops after the first item it drops.
        const auto cell = (*pack)[i];
        if (!cell || cell->Empty() || !_slots[static_cast<std::size_t>(i)]) continue;
        // Read before the drop, so LoseItem gets the right id whatever the drop does to the cell.
        const int id = cell->id;
        pack->DropItemAtIdx(i);
        _slots[static_cast<std::size_t>(i)]->LoseItem(id, cell->cnt, 0);
        break;
    }
    // The point given to each GetItem call below: the centre of the notices or, without them, of
    // this panel.
    const eng::Vec2 room = UiPointOf(_notices ? _notices->Object() : Object());
    for (const char* key : {"it_glowstone", "it_bread", "it_bread"}) {
        const int id = data->GetId<InventoryItemInfo>(key);
        // Skips a key that has no id and an item the pack did not take, so no slot animates an
        // item that was not added.
        if (id < 0 || pack->AddItem(id, 1) < 1) continue;
        for (int i = 0; i < pack->Capacity() && i < static_cast<int>(_slots.size()); ++i) {
            // Looked up after AddItem, so the count passed on already includes the new item.
            const auto cell = (*pack)[i];
            if (cell && cell->id == id && _slots[static_cast<std::size_t>(i)])
                _slots[static_cast<std::size_t>(i)]->GetItem(id, 1, cell->cnt, room);
        }
    }
}

}  // namespace cq
