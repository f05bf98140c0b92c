// What the events of the floor have shown in one room, and its animations: the door opening, the card's
// model and the state it plays, the monster's numbers, the block and target overlays, the loot lying
// there, and the notices floating up from it. The floor view owns one per room and draws from it.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace cq {

class LootController;

class TileRenderer {
public:
    static constexpr float kDoorSeconds = 0.25f;
    static constexpr float kNoticeSeconds = 1.4f;
    // A new notice waits for the one before it to have risen this far.
    static constexpr float kNoticeSpacing = 0.5f;
    static constexpr float kModelStateSeconds = 0.3f;

    struct Notice {
        eng::TexturePtr icon;
        std::string text;
        std::string extra;
        float age = 0;  // negative while it waits its turn
    };
    struct LootObject {
        LootController* loot = nullptr;
        int itemid = 0;
    };

    // The door opens (from shut to swung open over a quarter second).
    void PlayFlipAnim();
    // How far the door is still shut: 1 shut (never flipped here), 0 open.
    float DoorClosed() const;
    bool Flipped() const { return _flipped; }

    void AddBriefModel(eng::TexturePtr model) { _model = std::move(model); }
    const eng::TexturePtr& BriefModel() const { return _model; }
    // Plays a state on the model from its start ("close" once explored, the monster's attack and hurt).
    void PlayAnimation(const std::string& name);
    const std::string& ModelState() const { return _modelState; }
    // 0..1 through the state playing, 1 once it has ended.
    float ModelStateTime() const;

    // Explored look: the tap target goes and the model plays "close".
    void SetExplored();
    bool Explored() const { return _explored; }
    void SetButtonEnabled(bool enabled) { _button = enabled; }
    bool ButtonEnabled() const { return _button; }

    void BattleMode(bool shown) { _battle = shown; }
    bool InBattle() const { return _battle; }
    void BattleHP(int hp) { _hp = hp; }
    void BattleAtk(int atk) { _atk = atk; }
    int HP() const { return _hp; }
    int Atk() const { return _atk; }

    void SetEnemyBlock(bool blocked) { _blocked = blocked; }
    bool EnemyBlock() const { return _blocked; }
    // False while an item waits for a target that this room is not.
    void TargetSelectMode(bool selectable) { _selectable = selectable; }
    bool Selectable() const { return _selectable; }

    // A floating notice; it waits for the one before it to have risen a little.
    void TextureText(eng::TexturePtr icon, std::string text, std::string extra);
    const std::deque<Notice>& Notices() const { return _notices; }

    std::vector<LootObject>& Loots() { return _loots; }
    // The loot model of an item, or the end of Loots().
    std::vector<LootObject>::iterator LootOf(int itemid) {
        return std::find_if(_loots.begin(), _loots.end(), [itemid](const LootObject& l) { return l.itemid == itemid; });
    }
    const std::vector<LootObject>& Loots() const { return _loots; }

    // Advances the animations; true while any still runs.
    bool Update(float dt);
    bool Animating() const;

private:
    bool _flipped = false;
    float _door = 0;  // seconds since the door began to open
    eng::TexturePtr _model;
    std::string _modelState;
    float _modelTime = kModelStateSeconds;
    bool _explored = false;
    bool _button = true;
    bool _battle = false;
    int _hp = 0;
    int _atk = 0;
    bool _blocked = false;
    bool _selectable = true;
    std::deque<Notice> _notices;
    std::vector<LootObject> _loots;
};

}  // namespace cq
