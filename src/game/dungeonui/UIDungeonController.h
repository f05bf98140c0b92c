// The dungeon screen: the hero's bars, figures, pack, gear and buffs during a run, all following the
// events the run, the pack, the gear and the battles raise; the floor label and a task run's progress;
// the warnings and the torch; the tile and hero detail panels, the quit dialog and the result panel; the
// hero's remarks ("MCTalk") and the bench cards ("CraftOpened") that content rules open.
//
// Authored fields: "lightSlider", "hpSlider" (UISliderAnimation); texts "playerAtk", "playerDef",
// "playerStrength", "playerEndurance", "playerAgile", "playerLuck", "alchemy", "blacksmith", "survival",
// "levelName" (with a UGUIL10nComp holding the floor label's key); "playerCoin" (UINumberChart);
// "playerInventory" [UIInventorySlot], "equipmentDurability" [UINumberChart], "equipments" [Image],
// "equipmentParents" [objects, each with a hidden "Suit" Image], "craftLists" [3 objects],
// "playerAnim", "lightAnim", "MCDialogAnim" (Animators), "mcDialogContent" (UITextTypeWriter), one
// UIBuffDisplay per buff type "buff_haunted" .. "buff_defdec", "buffEffectUI" (UIInfoEffectList),
// "_warningAnimator" (bools "LightWarning" and "HPWarning"), "heroPrefabs" [inline object data per hero
// id], "heroPotraitRoot", "taskObj" [2], "taskImage" [Image], "taskCount" [Text], "panelRight",
// "panelCancel", "itemDetail" (UIItemDetail), "playerEffects" [{"name", "effect": {"ref" to a
// UIPlayerEffect}}]. Messages for buttons: "OpenCraft", "OpenUI" (the panel), "ShowHeroDetail",
// "HidHeroDetail", "OnClickCancelProp", "HideCraftLists".
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Template.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SharedEnums.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class UIBuffDisplay;
class UIInfoEffectList;
class UIInventorySlot;
class UIItemDetail;
class UINumberChart;
class UIPlayerEffect;
class UISliderAnimation;
class UITextTypeWriter;
struct BuffFields;

class UIDungeonController final : public BehaviourEx {
public:
    struct PlayerEffectConfig {
        std::string name;
        UIPlayerEffect* effect = nullptr;
    };

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void OpenCraft();
    void OpenUI(const std::string& name);
    void ShowHeroDetail();
    void HidHeroDetail();
    void OnClickCancelProp();
    // The run's result panel ("dead", or "taskresult" in a task run), at most once for this screen.
    void ShowResult();

    bool OnHPChanged(const EventArgs& args);
    bool OnHPMaxChanged(const EventArgs& args);
    bool OnAtkChanged(const EventArgs& args);
    bool OnDefChanged(const EventArgs& args);
    bool OnLightChanged(const EventArgs& args);
    bool OnCoinChanged(const EventArgs& args);
    bool OnAddItem(const EventArgs& args);
    bool OnRemoveItem(const EventArgs& args);
    bool OnEquipped(const EventArgs& args);
    bool OnUnequipped(const EventArgs& args);
    bool OnDurability(const EventArgs& args);
    bool OnPlayerInitialized(const EventArgs& args);
    bool OnEnterFloor(const EventArgs& args);
    bool OnGameOver(const EventArgs& args);
    bool OnAddLevelBuff(const EventArgs& args);
    bool OnRemoveLevelBuff(const EventArgs& args);
    bool OnAddBattleBuff(const EventArgs& args);
    bool OnRemoveBattleBuff(const EventArgs& args);
    bool OnUpdateLevelBuff(const EventArgs& args);
    bool OnUpdateBattleBuff(const EventArgs& args);
    bool OnPlayerBattleAnimation(const EventArgs& args);
    bool OnTileDetail(const EventArgs& args);
    bool OnRefreshTasksCount(const EventArgs& args);
    bool OnSelectTarget(const EventArgs& args);
    bool OnCancelSelectTarget(const EventArgs& args);
    bool OnEscapeKey(const EventArgs& args);

    EventArgsPtr CraftOpened(const EventArgs* args);
    EventArgsPtr MCTalk(const EventArgs* args);

    // What the screen shows, for the tests and the bot.
    const UISliderAnimation* LightSlider() const { return lightSlider; }
    eng::Animator* WarningAnimator() const { return _warningAnimator; }
    eng::Animator* LightAnim() const { return lightAnim; }
    eng::Text* LevelName() const { return levelName; }
    UIItemDetail* ItemDetail() const { return itemDetail; }
    // The result panel this screen showed, while it is on screen.
    eng::GameObject* ResultPanel() const;
    const std::vector<eng::GameObject*>& CraftLists() const { return craftLists; }
    UIBuffDisplay* BuffIcon(const std::string& type) const;

    static constexpr std::array<std::string_view, 13> kBuffTypes = {
        "Haunted", "Fatigue", "Panic", "GoldDigger", "Restore", "Leech", "Bleeding",
        "HpInc", "HpDec", "AtkInc", "AtkDec", "DefInc", "DefDec"};
    static constexpr std::size_t kLevelBuffTypes = 5;
    // Sounds of the moments a warning comes on.
    static constexpr std::string_view kLightOutSfx = "Whoosh";
    static constexpr std::string_view kLowHPSfx = "Gasp";

private:
    void SetUpPlayer();
    void RefreshPlayerStatus();
    void RefreshWarnings();
    void SetUpTasks();
    void ShowTaskProgress();
    void ShowEquipment(int slot, int equipmentId);
    void HideEquipment(int slot);
    void SetBuffCount(const std::string& type, int count);
    void BuffNotice(const BuffFields& buff, bool added);
    void PlayEffect(const std::string& name);
    void Register(bool on);

    UISliderAnimation* lightSlider = nullptr;
    UISliderAnimation* hpSlider = nullptr;
    eng::Text* playerAtk = nullptr;
    eng::Text* playerDef = nullptr;
    UINumberChart* playerCoin = nullptr;
    eng::Text* playerStrength = nullptr;
    eng::Text* playerEndurance = nullptr;
    eng::Text* playerAgile = nullptr;
    eng::Text* playerLuck = nullptr;
    eng::Text* alchemy = nullptr;
    eng::Text* blacksmith = nullptr;
    eng::Text* survival = nullptr;
    eng::Text* levelName = nullptr;
    std::vector<UIInventorySlot*> playerInventory;
    std::vector<UINumberChart*> equipmentDurability;
    std::vector<eng::Image*> equipments;
    std::vector<eng::GameObject*> equipmentParents;
    std::vector<eng::GameObject*> craftLists;
    eng::Animator* playerAnim = nullptr;
    eng::Animator* lightAnim = nullptr;
    eng::Animator* MCDialogAnim = nullptr;
    UITextTypeWriter* mcDialogContent = nullptr;
    std::array<UIBuffDisplay*, 13> _buffFields{};
    UIInfoEffectList* buffEffectUI = nullptr;
    eng::Animator* _warningAnimator = nullptr;
    std::vector<std::shared_ptr<const eng::Template>> heroPrefabs;
    eng::GameObject* heroPotraitRoot = nullptr;
    std::vector<eng::GameObject*> taskObj;
    std::vector<eng::Image*> taskImage;
    std::vector<eng::Text*> taskCount;
    eng::GameObject* panelRight = nullptr;
    eng::GameObject* panelCancel = nullptr;
    UIItemDetail* itemDetail = nullptr;
    std::vector<PlayerEffectConfig> playerEffects;

    std::unordered_map<std::string, UIBuffDisplay*> _buffDict;
    std::unordered_map<std::string, UIPlayerEffect*> _effectDict;
    std::array<eng::GameObject*, 4> defaultEquipments{};
    eng::GameObject* _characterDetailUI = nullptr;
    eng::GameObject* _resultUI = nullptr;
    int _hpMax = 0;
    BusListeners _listeners;
};

}  // namespace cq
