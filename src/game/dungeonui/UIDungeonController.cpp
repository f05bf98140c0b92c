/*
 * Keeps the dungeon screen in step with the run. ReadFields wires the authored widgets; Init
 * builds the lookup tables, makes the hero's portrait, fills the screen from the current state and
 * only then subscribes the handlers. From there bus events drive the updates: some carry the new
 * figures in their arguments, others make the handler read LevelManager again. The handlers share
 * `_hpMax`, the buff and effect tables and the pointers to opened panels. Release takes the
 * handlers and the two rule actions off again.
 */
#include "game/dungeonui/UIDungeonController.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/battle/PlayerUnit.h"
#include "game/character/Character.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentList.h"
#include "game/data/InventoryItemList.h"
#include "game/data/LevelBuffList.h"
#include "game/data/SuitList.h"
#include "game/data/TaskList.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeonui/DungeonUIHelpers.h"
#include "game/dungeonui/UIItemDetail.h"
#include "game/dungeonui/UIRoomDetail.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/localization/UGUIL10nComp.h"
#include "game/rules/GameAction.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/widgets/UIBuffDisplay.h"
#include "game/widgets/UIInfoEffectList.h"
#include "game/widgets/UIInventorySlot.h"
#include "game/widgets/UINumberChart.h"
#include "game/widgets/UIPlayerEffect.h"
#include "game/widgets/UISliderAnimation.h"
#include "game/widgets/UITextTypeWriter.h"

namespace cq {

namespace {

// A killing blow can take HP below zero; the bar stops at empty.
int ShownHP(int hp) { return std::max(0, hp); }

// Every bus handler of this screen is added with this one priority.
constexpr int kPriority = 200;
// Init pairs these fields with kBuffTypes by index, so both lists must keep the same order. The
// update handlers also split that order at kLevelBuffTypes: level buffs come first, battle buffs
// after them.
constexpr std::array<std::string_view, 13> kBuffFieldNames = {
    "buff_haunted", "buff_fatigue", "buff_panic", "buff_goldDigger", "buff_restore", "buff_leech", "buff_bleeding",
    "buff_hpinc", "buff_hpdec", "buff_atkinc", "buff_atkdec", "buff_definc", "buff_defdec"};
// CraftOpened uses the position of a name here both as an index into `craftLists` and as the
// PlayerSkill value, so all three must stay in the same order.
constexpr std::array<std::string_view, 3> kCraftListNames = {"alchemy", "blacksmith", "survival"};

void SetNumber(eng::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A state the animator does not have is skipped, so an authored animator may leave some of them
// out.
void PlayFromStart(eng::Animator* animator, const std::string& state) {
    if (animator && animator->HasState(state)) animator->Play(state);
}

}  // namespace

// ---- set-up ----

void UIDungeonController::ReadFields(eng::FieldReader& reader) {
    reader.Ref("lightSlider", lightSlider);
    reader.Ref("hpSlider", hpSlider);
    reader.Ref("playerAtk", playerAtk);
    reader.Ref("playerDef", playerDef);
    reader.Ref("playerCoin", playerCoin);
    reader.Ref("playerStrength", playerStrength);
    reader.Ref("playerEndurance", playerEndurance);
    reader.Ref("playerAgile", playerAgile);
    reader.Ref("playerLuck", playerLuck);
    reader.Ref("alchemy", alchemy);
    reader.Ref("blacksmith", blacksmith);
    reader.Ref("survival", survival);
    reader.Ref("levelName", levelName);
    ReadComponentRefs(reader, "playerInventory", playerInventory);
    ReadComponentRefs(reader, "equipmentDurability", equipmentDurability);
    ReadComponentRefs(reader, "equipments", equipments);
    ReadObjectRefs(reader, "equipmentParents", equipmentParents);
    ReadObjectRefs(reader, "craftLists", craftLists);
    reader.Ref("playerAnim", playerAnim);
    reader.Ref("lightAnim", lightAnim);
    reader.Ref("MCDialogAnim", MCDialogAnim);
    reader.Ref("mcDialogContent", mcDialogContent);
    for (std::size_t i = 0; i < kBuffFieldNames.size(); ++i) reader.Ref(kBuffFieldNames[i], _buffFields[i]);
    reader.Ref("buffEffectUI", buffEffectUI);
    reader.Ref("_warningAnimator", _warningAnimator);
    if (const nlohmann::json* prefabs = reader.Raw("heroPrefabs")) {
        if (!prefabs->is_array()) reader.Fail("heroPrefabs", "expected a list of object data, one per hero");
        else
            for (std::size_t i = 0; i < prefabs->size(); ++i) {
                std::vector<std::string> errors;
                auto prefab = eng::Template::Parse((*prefabs)[i].dump(), reader.Location() + ": heroPrefabs[" + std::to_string(i) + "]", errors);
                for (const auto& e : errors) reader.Fail("heroPrefabs", e);
                // Added even when parsing reported errors, because the position in this list is
                // the hero id; skipping an entry would give every later hero the wrong portrait.
                // Init tests the entry before using it.
                heroPrefabs.push_back(std::move(prefab));
            }
    }
    reader.RefObject("heroPotraitRoot", heroPotraitRoot);
    ReadObjectRefs(reader, "taskObj", taskObj);
    ReadComponentRefs(reader, "taskImage", taskImage);
    ReadComponentRefs(reader, "taskCount", taskCount);
    reader.RefObject("panelRight", panelRight);
    reader.RefObject("panelCancel", panelCancel);
    reader.Ref("itemDetail", itemDetail);
    if (const nlohmann::json* effects = reader.Raw("playerEffects")) {
        // The effects are read last, so this early return leaves no other field unread.
        if (!effects->is_array()) return reader.Fail("playerEffects", "expected a list of {\"name\", \"effect\"}");
        // Sized in full before the loop because each resolver below keeps the index i and writes
        // to playerEffects[i]. The element has to exist whenever the resolver runs, and an index
        // stays valid where a reference into a growing vector would not.
        playerEffects.resize(effects->size());
        for (std::size_t i = 0; i < effects->size(); ++i) {
            const nlohmann::json& e = (*effects)[i];
            const std::string field = "playerEffects[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("effect"))
                return reader.Fail(field, "expected {\"name\": text, \"effect\": {\"ref\": path}}");
            playerEffects[i].name = e["name"].get<std::string>();
            const std::string path = RefPath(reader, e["effect"], field);
            // An entry without a path keeps its name but has no effect resolved for it here.
            if (path.empty()) continue;
            reader.RefAt(field, path, [this, i](eng::GameObject* o, std::string& why) {
                playerEffects[i].effect = o ? o->GetComponent<UIPlayerEffect>() : nullptr;
                if (!playerEffects[i].effect) why = "the object has no UIPlayerEffect";
                return playerEffects[i].effect != nullptr;
            });
        }
    }
}

void UIDungeonController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Every buff type gets an entry, even one whose field was not wired; SetBuffCount passes over
    // a null icon. The counts start at 0.
    for (std::size_t i = 0; i < kBuffTypes.size(); ++i) {
        _buffDict[std::string(kBuffTypes[i])] = _buffFields[i];
        SetBuffCount(std::string(kBuffTypes[i]), 0);
    }
    // When two entries share a name, the later one replaces the earlier.
    for (const PlayerEffectConfig& e : playerEffects) _effectDict[e.name] = e.effect;

    GameManager* game = GameManager::Instance();
    const PlayerManager* players = game ? game->PlayerManager() : nullptr;
    // Without a player manager the first hero's portrait is used.
    const int heroId = players ? players->HeroId() : 0;
    // The id is checked against the list's range before it serves as an index; an id without a
    // prefab, or a screen without a portrait root, simply gets no portrait.
    if (heroId >= 0 && heroId < static_cast<int>(heroPrefabs.size()) && heroPrefabs[heroId] && heroPotraitRoot) {
        eng::GameObject* portrait = heroPrefabs[heroId]->Instantiate(heroPotraitRoot);
        // Animators wired in the authored data take precedence; the portrait only supplies those
        // still missing.
        if (!playerAnim) playerAnim = portrait->GetComponent<eng::Animator>();
        if (!lightAnim) lightAnim = portrait->GetComponentInChildren<eng::Animator>(true);
    }

    // This comes before RefreshWarnings, which judges by the bar values and the `_hpMax` set here.
    SetUpPlayer();
    RefreshWarnings();
    SetUpTasks();
    Show(panelCancel, false);
    Show(panelRight, true);
    for (eng::GameObject* list : craftLists) Show(list, false);
    // Subscribing is the last step, so that no handler of this screen runs before the tables and
    // widgets it uses are filled.
    Register(true);
}

void UIDungeonController::Release() {
    Register(false);
    BehaviourEx::Release();
}

void UIDungeonController::Register(bool on) {
    // `on` equals "has listeners" when there is nothing to do: asking for on while subscribed, or
    // for off while not. A second Register(true) therefore adds no handler twice.
    if (!GameEventDispatcher::Instance() || on == !_listeners.Empty()) return;
    using Method = bool (UIDungeonController::*)(const EventArgs&);
    struct Route {
        std::string_view event;
        Method method;
    };
    // One row per event. A new handler needs only a row here, because subscribing walks this table
    // and unsubscribing clears the whole listener set.
    static constexpr Route kRoutes[] = {
        {EventNames::HPChanged, &UIDungeonController::OnHPChanged},
        {EventNames::HPMaxChanged, &UIDungeonController::OnHPMaxChanged},
        {EventNames::AtkChanged, &UIDungeonController::OnAtkChanged},
        {EventNames::DefChanged, &UIDungeonController::OnDefChanged},
        {EventNames::LightChanged, &UIDungeonController::OnLightChanged},
        {EventNames::CoinChanged, &UIDungeonController::OnCoinChanged},
        {EventNames::AddItem, &UIDungeonController::OnAddItem},
        {EventNames::RemoveItem, &UIDungeonController::OnRemoveItem},
        {EventNames::Equipped, &UIDungeonController::OnEquipped},
        {EventNames::Unequipped, &UIDungeonController::OnUnequipped},
        {EventNames::Durability, &UIDungeonController::OnDurability},
        {EventNames::PlayerInitialized, &UIDungeonController::OnPlayerInitialized},
        {EventNames::EnterFloor, &UIDungeonController::OnEnterFloor},
        {EventNames::GameOver, &UIDungeonController::OnGameOver},
        {EventNames::AddLevelBuff, &UIDungeonController::OnAddLevelBuff},
        {EventNames::RemoveLevelBuff, &UIDungeonController::OnRemoveLevelBuff},
        {EventNames::AddBattleBuff, &UIDungeonController::OnAddBattleBuff},
        {EventNames::RemoveBattleBuff, &UIDungeonController::OnRemoveBattleBuff},
        {EventNames::UpdateLevelBuff, &UIDungeonController::OnUpdateLevelBuff},
        {EventNames::UpdateBattleBuff, &UIDungeonController::OnUpdateBattleBuff},
        {EventNames::PlayerBattleAnimation, &UIDungeonController::OnPlayerBattleAnimation},
        {EventNames::TileDetail, &UIDungeonController::OnTileDetail},
        {EventNames::RefreshTasksCount, &UIDungeonController::OnRefreshTasksCount},
        {EventNames::SelectTarget, &UIDungeonController::OnSelectTarget},
        {EventNames::CancelSelectTarget, &UIDungeonController::OnCancelSelectTarget},
        {EventNames::EscapeKey, &UIDungeonController::OnEscapeKey},
    };
    if (on)
        for (const Route& r : kRoutes) _listeners.Add(r.event, EventHandler(this, r.method), kPriority);
    else
        _listeners.Clear();
    GameAction& rules = GameAction::Instance();
    if (on) {
        // The rule actions are not part of `_listeners` and have to be given up by name in the
        // other branch. Both lambdas capture `this`, so they must not stay registered beyond the
        // life of this object.
        rules.RegisterAction("CraftOpened", [this](const EventArgs* args, const EventArgs*) { return CraftOpened(args); });
        rules.RegisterAction("MCTalk", [this](const EventArgs* args, const EventArgs*) { return MCTalk(args); });
    } else {
        rules.UnregisterAction("CraftOpened");
        rules.UnregisterAction("MCTalk");
    }
}

// Fills everything that concerns the hero from the level's state. It runs at Init and again
// whenever the hero is initialized, so it must also undo what an earlier run showed. Without a
// hero it returns and leaves the widgets as they are.
void UIDungeonController::SetUpPlayer() {
    const LevelManager* level = RunLevel();
    const Character* hero = level ? level->Player() : nullptr;
    if (!hero) return;
    if (lightSlider) {
        lightSlider->SetMax(level->LightMax());
        lightSlider->Reset(level->Light());
    }
    if (playerCoin) playerCoin->Change(level->Coin(), 0);
    // A first value, which makes the bar start out full; RefreshPlayerStatus below replaces it
    // with the level's HPMax and moves the bar to the hero's present HP.
    _hpMax = (*hero)[AttributeType::HP];
    if (hpSlider) {
        hpSlider->SetMax(_hpMax);
        hpSlider->Reset(_hpMax);
    }
    // All gear icons and durability figures are hidden first; the loop at the end shows those of
    // the worn slots again.
    for (eng::Image* icon : equipments) Show(icon ? icon->Object() : nullptr, false);
    for (UINumberChart* chart : equipmentDurability) Show(chart ? chart->Object() : nullptr, false);
    for (UIInventorySlot* slot : playerInventory)
        if (slot) slot->UpdateInfo();
    SetNumber(playerStrength, level->GetPlayerAttribute(PlayerAttr::Strength));
    SetNumber(playerEndurance, level->GetPlayerAttribute(PlayerAttr::Endurance));
    SetNumber(playerAgile, level->GetPlayerAttribute(PlayerAttr::Agile));
    SetNumber(playerLuck, level->GetPlayerAttribute(PlayerAttr::Luck));
    SetNumber(alchemy, level->GetSkillAttribute(PlayerSkill::Alchemy));
    SetNumber(blacksmith, level->GetSkillAttribute(PlayerSkill::Blacksmith));
    SetNumber(survival, level->GetSkillAttribute(PlayerSkill::Survival));
    RefreshPlayerStatus();

    // The visuals of an earlier set-up are hidden and forgotten before the suit is read, so a slot
    // for which the present suit has no icon does not keep the old one.
    for (eng::GameObject*& visual : defaultEquipments) {
        Show(visual, false);
        visual = nullptr;
    }
    GameManager* game = GameManager::Instance();
    const PlayerManager* players = game ? game->PlayerManager() : nullptr;
    const DataManager* data = DataManager::Instance();
    const SuitInfo* suit = players && data ? data->GetData<SuitInfo>(players->SuitLevel()) : nullptr;
    for (std::size_t j = 0; suit && j < defaultEquipments.size() && j < equipmentParents.size(); ++j) {
        // A slot skipped here keeps its null visual, which Show ignores later.
        if (j >= suit->icons.size() || suit->icons[j].empty() || !equipmentParents[j]) continue;
        defaultEquipments[j] = ShowSuitVisual(equipmentParents[j], suit->icons[j]);
    }
    // Gear worn from the start shows over the suit's visuals.
    const Equipment* gear = level->Equipment();
    // This has to follow the suit visuals, because ShowEquipment hides the visual of the slot it
    // fills; in the other order the suit would be switched on over the gear.
    for (int slot = 0; gear && slot < static_cast<int>(EquipSlot::Count); ++slot)
        if (const EquipmentInfo* worn = gear->Worn(static_cast<EquipSlot>(slot))) ShowEquipment(slot, worn->id);
}

// Reads HP, its maximum, attack and defence again from the level. It serves the events whose
// arguments do not carry these figures, such as a change of gear or an update of battle buffs.
void UIDungeonController::RefreshPlayerStatus() {
    const LevelManager* level = RunLevel();
    const Character* hero = level ? level->Player() : nullptr;
    if (!hero) return;
    _hpMax = level->HPMax();
    if (hpSlider) {
        hpSlider->SetMax(_hpMax);
        hpSlider->SetValue(ShownHP((*hero)[AttributeType::HP]));
    }
    SetNumber(playerDef, (*hero)[AttributeType::DEF]);
    SetNumber(playerAtk, (*hero)[AttributeType::ATT]);
}

void UIDungeonController::RefreshWarnings() {
    if (!_warningAnimator) return;
    // Light is compared as a plain amount, HP as a share of its maximum: 30 of 120 is 0.25. A
    // value exactly on its threshold already warns. The casts below keep the division from being
    // cut to a whole number.
    const bool dark = lightSlider && GameConstant::lightWarningValue >= lightSlider->Value();
    // A bar without a maximum (no hero yet) warns of nothing.
    const bool low = hpSlider && _hpMax > 0 &&
                     GameConstant::hpWarningValue >= static_cast<float>(hpSlider->Value()) / static_cast<float>(_hpMax);
    // A warning that comes on is heard as well as seen.
    if (dark && !_warningAnimator->GetBool("LightWarning")) DungeonServices::PlaySfx(std::string(kLightOutSfx));
    if (low && !_warningAnimator->GetBool("HPWarning")) DungeonServices::PlaySfx(std::string(kLowHPSfx));
    // The flags are written after the sounds because GetBool above must still give the previous
    // state. Set earlier, they would already be true when tested and no warning would sound; as it
    // stands, a warning that lasts sounds once.
    _warningAnimator->SetBool("LightWarning", dark);
    _warningAnimator->SetBool("HPWarning", low);
}

// ---- tasks and the floor label ----

void UIDungeonController::SetUpTasks() {
    const LevelManager* level = RunLevel();
    const bool taskRun = level && level->Quest();
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    // Testing the height first keeps the division away from zero; a screen without height counts
    // as narrow.
    const bool wide = screen.y > 0 && screen.x / screen.y > 1.6f;
    // Index 0 is the layout for wide screens, the other indices are for narrow ones. 1920 by 1080
    // is 1.78 and shows index 0; 1024 by 768 is 1.33 and shows the rest. Outside a task run all
    // are hidden.
    for (std::size_t i = 0; i < taskObj.size(); ++i) Show(taskObj[i], taskRun && (i == 0) == wide);
    if (taskRun) ShowTaskProgress();
}

void UIDungeonController::ShowTaskProgress() {
    const LevelManager* level = RunLevel();
    const QuestManager* quest = level ? level->Quest() : nullptr;
    const DataManager* data = DataManager::Instance();
    const TaskItemInfo* task = quest && data ? data->GetData<TaskItemInfo>(quest->TaskId()) : nullptr;
    // Without a quest or its record, the pictures and counts stay as they were.
    if (!task) return;
    for (std::size_t i = 0; i < taskImage.size(); ++i) {
        eng::AssetPtr icon;
        switch (quest->Type()) {
            case TasksType::ItemTask: icon = AssetBundleLoader::GetItemIcon(task->targetImage); break;
            case TasksType::EventTask:
            case TasksType::MonsterTask: icon = AssetBundleLoader::GetEventIcon(task->targetImage); break;
            // The `continue` belongs to the for loop around the switch, so this picture keeps its
            // sprite and the next one is tried.
            default: Log::Error("task parm is wrong"); continue;
        }
        if (taskImage[i]) taskImage[i]->sprite = IconTexture(icon);
    }
    // Shows the progress as "3/10". The count is not capped at the target, so it can also read
    // "12/10".
    for (eng::Text* count : taskCount)
        if (count) count->text = std::to_string(quest->Count()) + "/" + std::to_string(task->targetCount);
}

bool UIDungeonController::OnEnterFloor(const EventArgs&) {
    const LevelManager* level = RunLevel();
    // A floor change already under way when the hero fell ends behind the result: the label keeps
    // the floor the result counts.
    if (!level || !levelName || _resultUI) return false;
    // On floor 3 the label's argument is "3"; in a task with a depth of 10 it becomes "3/10".
    std::string floor = std::to_string(level->GetRealLevel());
    const QuestManager* quest = level->Quest();
    const DataManager* data = DataManager::Instance();
    if (const TaskItemInfo* task = quest && data ? data->GetData<TaskItemInfo>(quest->TaskId()) : nullptr)
        floor += "/" + std::to_string(task->levelDepth);
    // The label's own localization key is read back and applied again with the new floor as its
    // argument, so the wording stays with the authored text.
    const auto* key = levelName->Object()->GetComponent<UGUIL10nComp>();
    SetLocalizedText(levelName, key ? key->Key() : std::string(), {floor});
    return false;
}

bool UIDungeonController::OnRefreshTasksCount(const EventArgs&) {
    ShowTaskProgress();
    return false;
}

// ---- figures ----

bool UIDungeonController::OnHPChanged(const EventArgs& args) {
    // The event carries the new HP at position 1.
    if (hpSlider) hpSlider->SetValue(ShownHP(args.Int(1)));
    RefreshWarnings();
    return false;
}

bool UIDungeonController::OnHPMaxChanged(const EventArgs& args) {
    // Here position 1 is the present HP and position 2 the new maximum. The maximum is also kept
    // in `_hpMax`, which RefreshWarnings divides by.
    _hpMax = args.Int(2);
    if (hpSlider) {
        hpSlider->SetMax(_hpMax);
        hpSlider->SetValue(ShownHP(args.Int(1)));
    }
    return false;
}

bool UIDungeonController::OnAtkChanged(const EventArgs& args) {
    SetNumber(playerAtk, args.Int(1));
    return false;
}

bool UIDungeonController::OnDefChanged(const EventArgs& args) {
    SetNumber(playerDef, args.Int(1));
    return false;
}

bool UIDungeonController::OnLightChanged(const EventArgs& args) {
    const int d = args.Int(0);
    const int v = args.Int(1);
    if (lightSlider) lightSlider->SetValue(v);
    // d is the change and v the new amount, so v - d is the amount before. A change of -5 to 0
    // plays "torch_down" and -5 to 20 "torch_dec"; +10 to 10 started from 0 and plays
    // "torch_burn", while +10 to 30 plays "torch_inc". A change of 0 falls on the decreasing side.
    const char* state = d <= 0 ? (v <= 0 ? "torch_down" : "torch_dec") : (v - d <= 0 ? "torch_burn" : "torch_inc");
    PlayFromStart(lightAnim, state);
    RefreshWarnings();
    return false;
}

bool UIDungeonController::OnCoinChanged(const EventArgs& args) {
    // The event gives the change first and the new total second; the chart takes them the other
    // way round.
    if (playerCoin) playerCoin->Change(args.Int(1), args.Int(0));
    return false;
}

bool UIDungeonController::OnPlayerInitialized(const EventArgs&) {
    SetUpPlayer();
    RefreshWarnings();
    return false;
}

// ---- pack and gear ----

bool UIDungeonController::OnAddItem(const EventArgs& args) {
    const int slot = args.Int(0);
    // A slot number outside the wired pack slots, or a slot left empty in the authored data, is
    // passed over.
    if (slot < 0 || slot >= static_cast<int>(playerInventory.size()) || !playerInventory[slot]) return false;
    // The item flies in from the room the hero stands by.
    const MapManager* map = RunMap();
    const eng::GameObject* root = Object()->Parent();
    const auto* rootRect = root ? root->GetComponent<eng::RectTransform>() : nullptr;
    eng::Vec2 start;
    // The answer is not tested: when the room cannot be placed, `start` keeps its initial value
    // and the item still goes to its slot.
    if (map && rootRect) RoomOnInterface(map->CurrentTileX(), map->CurrentTileY(), *rootRect, start);
    playerInventory[slot]->GetItem(args.Int(1), 1, args.Int(2), start);
    return false;
}

bool UIDungeonController::OnRemoveItem(const EventArgs& args) {
    const int slot = args.Int(0);
    if (slot >= 0 && slot < static_cast<int>(playerInventory.size()) && playerInventory[slot])
        playerInventory[slot]->LoseItem(args.Int(1), 1, args.Int(2));
    return false;
}

// Shows a piece of gear in its slot and hides the suit's visual there; HideEquipment does the
// reverse. The icon, durability and suit lists are each checked against their own length, because
// they are wired separately and may differ in size.
void UIDungeonController::ShowEquipment(int slot, int equipmentId) {
    if (slot < 0) return;
    const DataManager* data = DataManager::Instance();
    const EquipmentInfo* info = data ? data->GetData<EquipmentInfo>(equipmentId) : nullptr;
    if (slot < static_cast<int>(equipments.size()) && equipments[slot]) {
        // An id without a record clears the sprite, so the slot does not keep the picture of the
        // piece worn before.
        equipments[slot]->sprite = info ? IconTexture(AssetBundleLoader::GetEquipmentIcon(info->icon)) : nullptr;
        equipments[slot]->Object()->SetActive(true);
    }
    if (slot < static_cast<int>(equipmentDurability.size()) && equipmentDurability[slot]) {
        equipmentDurability[slot]->Object()->SetActive(true);
        const LevelManager* level = RunLevel();
        const Equipment* gear = level ? level->Equipment() : nullptr;
        // The durability comes from the gear the hero wears; when the level has none to ask, the
        // record's own durability stands in, and 0 without a record. The second argument is 0
        // because nothing was lost or gained.
        equipmentDurability[slot]->Change(gear ? gear->GetDuraiblity(static_cast<EquipSlot>(slot)) : (info ? info->durability : 0), 0);
    }
    if (slot < static_cast<int>(defaultEquipments.size())) Show(defaultEquipments[slot], false);
}

void UIDungeonController::HideEquipment(int slot) {
    if (slot < 0) return;
    if (slot < static_cast<int>(equipments.size()) && equipments[slot]) {
        equipments[slot]->sprite = nullptr;
        equipments[slot]->Object()->SetActive(false);
    }
    if (slot < static_cast<int>(equipmentDurability.size()) && equipmentDurability[slot])
        equipmentDurability[slot]->Object()->SetActive(false);
    // Gives the slot back to the suit's visual. Show ignores the null of a slot for which the suit
    // has none.
    if (slot < static_cast<int>(defaultEquipments.size())) Show(defaultEquipments[slot], true);
}

bool UIDungeonController::OnEquipped(const EventArgs& args) {
    // An Equipped event with the id -1 means that the slot is now empty, so it is handled like an
    // Unequipped one.
    if (args.Int(1) == -1) HideEquipment(args.Int(0));
    else ShowEquipment(args.Int(0), args.Int(1));
    // The event names only the slot and the gear, so the hero's figures are read again from the
    // level.
    RefreshPlayerStatus();
    return false;
}

bool UIDungeonController::OnUnequipped(const EventArgs& args) {
    HideEquipment(args.Int(0));
    RefreshPlayerStatus();
    return false;
}

bool UIDungeonController::OnDurability(const EventArgs& args) {
    const int slot = args.Int(0);
    // The event holds the slot, the change and the new durability, in that order; the chart takes
    // the new value first.
    if (slot >= 0 && slot < static_cast<int>(equipmentDurability.size()) && equipmentDurability[slot])
        equipmentDurability[slot]->Change(args.Int(2), args.Int(1));
    return false;
}

// ---- buffs ----

UIBuffDisplay* UIDungeonController::BuffIcon(const std::string& type) const {
    // Looking up with find keeps this method const and does not add an entry for an unknown type,
    // as operator[] would.
    auto it = _buffDict.find(type);
    return it == _buffDict.end() ? nullptr : it->second;
}

void UIDungeonController::SetBuffCount(const std::string& type, int count) {
    if (UIBuffDisplay* icon = BuffIcon(type)) icon->SetCount(count);
}

// Announces a buff gained in green with a plus, or lost in red with a minus. The callers set the
// icon's count themselves, since this method only plays the notice and, for a gain, the buff's
// sound and effect.
void UIDungeonController::BuffNotice(const BuffFields& buff, bool added) {
    const std::string name = Localize(buff.buffname);
    const std::string line = added ? "<color=green>+" + name + "</color>" : "<color=red>-" + name + "</color>";
    // The notice shows the buff icon's own picture.
    const UIBuffDisplay* icon = BuffIcon(buff.type);
    const eng::Image* picture = icon ? icon->Picture() : nullptr;
    // A buff type without an icon gives an empty picture name; the line of text is still played.
    if (buffEffectUI) buffEffectUI->Play(nullptr, picture ? picture->SpriteName() : std::string(), line, "");
    if (added) {
        DungeonServices::PlaySfx(buff.sfx);
        PlayEffect(buff.effect);
    }
}

void UIDungeonController::PlayEffect(const std::string& name) {
    // A name that was never configured, or whose effect is null, plays nothing.
    auto it = _effectDict.find(name);
    if (it != _effectDict.end() && it->second) it->second->Play();
}

bool UIDungeonController::OnAddLevelBuff(const EventArgs& args) {
    const DataManager* data = DataManager::Instance();
    const LevelBuffInfo* buff = data ? data->GetData<LevelBuffInfo>(args.Int(0)) : nullptr;
    if (!buff) return false;
    // The event names the buff by id, but the icons are kept by type, so the record is needed to
    // get from one to the other. Position 1 holds the count to show.
    SetBuffCount(buff->type, args.Int(1));
    BuffNotice(*buff, true);
    return false;
}

bool UIDungeonController::OnRemoveLevelBuff(const EventArgs& args) {
    const DataManager* data = DataManager::Instance();
    const LevelBuffInfo* buff = data ? data->GetData<LevelBuffInfo>(args.Int(0)) : nullptr;
    if (!buff) return false;
    // Removal sets the count to 0 whatever it was, rather than taking one off.
    SetBuffCount(buff->type, 0);
    BuffNotice(*buff, false);
    return false;
}

bool UIDungeonController::OnAddBattleBuff(const EventArgs& args) {
    const DataManager* data = DataManager::Instance();
    const BattleBuffInfo* buff = data ? data->GetData<BattleBuffInfo>(args.Int(0)) : nullptr;
    if (!buff) return false;
    // The hero's unit announces a buff by its id alone; its count is what the unit now carries.
    int count = args.IntLen() >= 2 ? args.Int(1) : 1;
    const LevelManager* level = RunLevel();
    // The buff the unit carries overrules the count taken from the event. If the unit carries this
    // id more than once, the last one found gives the count.
    if (const PlayerUnit* hero = level ? level->BattleUnit() : nullptr)
        for (const auto& b : hero->BattleBuff())
            if (b && b->Id() == buff->id) count = b->Cost();
    SetBuffCount(buff->type, count);
    BuffNotice(*buff, true);
    return false;
}

bool UIDungeonController::OnRemoveBattleBuff(const EventArgs& args) {
    const DataManager* data = DataManager::Instance();
    const BattleBuffInfo* buff = data ? data->GetData<BattleBuffInfo>(args.Int(0)) : nullptr;
    if (!buff) return false;
    SetBuffCount(buff->type, 0);
    BuffNotice(*buff, false);
    return false;
}

bool UIDungeonController::OnUpdateLevelBuff(const EventArgs&) {
    // Level buffs fill the first kLevelBuffTypes places. They are all set to 0 first, because a
    // buff that has run out is no longer in LevelBuffs() and its icon would otherwise keep the old
    // count.
    for (std::size_t i = 0; i < kLevelBuffTypes; ++i) SetBuffCount(std::string(kBuffTypes[i]), 0);
    const LevelManager* level = RunLevel();
    if (!level) return false;
    for (const auto& b : level->LevelBuffs())
        if (b) SetBuffCount(b->Info().type, b->Cost());
    return false;
}

bool UIDungeonController::OnUpdateBattleBuff(const EventArgs&) {
    // The battle buffs are the rest of the list, so clearing them leaves the counts of the level
    // buffs alone.
    for (std::size_t i = kLevelBuffTypes; i < kBuffTypes.size(); ++i) SetBuffCount(std::string(kBuffTypes[i]), 0);
    const LevelManager* level = RunLevel();
    if (const PlayerUnit* hero = level ? level->BattleUnit() : nullptr)
        for (const auto& b : hero->BattleBuff())
            if (b) SetBuffCount(b->Info().type, b->Cost());
    // The event's arguments are not used, so the HP, attack and defence that go with the new buffs
    // are read from the level.
    RefreshPlayerStatus();
    return false;
}

bool UIDungeonController::OnPlayerBattleAnimation(const EventArgs& args) {
    // Position 0 names the animation state and position 3 the effect; either is skipped when this
    // screen does not know it.
    PlayFromStart(playerAnim, args.Str(0));
    PlayEffect(args.Str(3));
    return false;
}

// ---- panels ----

bool UIDungeonController::OnTileDetail(const EventArgs& args) {
    const MapManager* map = RunMap();
    const int x = args.Int(0);
    const int y = args.Int(1);
    // A missing map and a cell without a tile both give -1, and then no panel is opened.
    const int card = map ? map->GetTile(x, y) : -1;
    if (card < 0) return false;
    UIManager* ui = UIManager::Instance();
    eng::GameObject* panel = ui ? ui->DisplayUI("roomDetail") : nullptr;
    if (!panel) return false;
    auto* detail = panel->GetComponent<UIRoomDetail>();
    if (!detail) {
        Log::Error("can not find component UIRoomDetail in UI");
        return false;
    }
    detail->SetRoomDetail(card);
    detail->SetLayout(x, y);
    detail->Begin3DTouchEffect(args.Int(2));
    return false;
}

bool UIDungeonController::OnSelectTarget(const EventArgs&) {
    // While a target is being chosen the cancel panel takes the place of the right one. Init
    // starts with the opposite pair, which OnCancelSelectTarget restores; the two must change
    // together.
    Show(panelCancel, true);
    Show(panelRight, false);
    return false;
}

bool UIDungeonController::OnCancelSelectTarget(const EventArgs&) {
    Show(panelCancel, false);
    Show(panelRight, true);
    return false;
}

bool UIDungeonController::OnEscapeKey(const EventArgs&) {
    // An open item detail takes the key first and is closed; only without one does the key bring
    // up the quit dialog.
    if (itemDetail && itemDetail->IsShown()) itemDetail->Close();
    else OpenUI("dialog_quit_now");
    return true;
}

bool UIDungeonController::OnGameOver(const EventArgs&) {
    ShowResult();
    return false;
}

void UIDungeonController::ShowResult() {
    // The first result panel stays the only one, so a repeated GameOver opens no second. The
    // pointer also tells OnEnterFloor that the run is over. If no panel could be shown it stays
    // null, and the next GameOver tries again.
    if (_resultUI) return;
    _resultUI = ShowRunResult();
}

// `_resultUI` stays set after the panel has closed, so callers get it only while the UI manager
// still holds it.
eng::GameObject* UIDungeonController::ResultPanel() const { return StillShown(_resultUI) ? _resultUI : nullptr; }

void UIDungeonController::OpenCraft() { OpenUI("craft"); }

void UIDungeonController::OpenUI(const std::string& name) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(name);
}

void UIDungeonController::ShowHeroDetail() {
    // The pointer is not cleared when the panel closes, so a null test would not do: it would keep
    // the detail from opening a second time.
    if (StillShown(_characterDetailUI)) return;
    UIManager* ui = UIManager::Instance();
    _characterDetailUI = ui ? ui->DisplayUI("characterDetail") : nullptr;
}

void UIDungeonController::HidHeroDetail() {
    // This test has to come before the pointer is used, because the panel may have been closed by
    // other means since it was opened.
    if (!StillShown(_characterDetailUI)) return;
    if (auto* panel = _characterDetailUI->GetComponent<UIPanel>()) panel->Close();
}

void UIDungeonController::OnClickCancelProp() {
    // A click that selects no tile: the item waiting for a target is given up.
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::ClickCard, EventArgs3Int(0, 0, 0));
}

// ---- rules ----

EventArgsPtr UIDungeonController::CraftOpened(const EventArgs* args) {
    const std::string name = args ? args->Str(0) : std::string();
    // "blacksmith" is found at 1, so craftLists[1] opens with the skill of value 1 and the answer
    // is 1. The index is returned even when no list is wired at that place; an unknown name gives
    // empty arguments.
    for (std::size_t k = 0; k < kCraftListNames.size(); ++k) {
        if (name != kCraftListNames[k]) continue;
        if (k < craftLists.size()) OpenCraftList(craftLists[k], static_cast<PlayerSkill>(k));
        return std::make_shared<EventArgs1Int>(static_cast<int>(k));
    }
    return std::make_shared<EventArgs>();
}

EventArgsPtr UIDungeonController::MCTalk(const EventArgs* args) {
    // Both the animator and the text are needed; when either is missing no line is played, and the
    // rule still gets an empty answer rather than null.
    if (!MCDialogAnim || !mcDialogContent) return std::make_shared<EventArgs>();
    PlayFromStart(MCDialogAnim, "dialog_start");
    // The callback that plays "dialog_end" captures a copy of the animator pointer instead of
    // `this`, so it does not depend on this controller's fields.
    mcDialogContent->StartPlay(Localize(args ? args->Str(0) : std::string()),
                               [anim = MCDialogAnim] { PlayFromStart(anim, "dialog_end"); });
    return std::make_shared<EventArgs>();
}

// ---- messages ----

bool UIDungeonController::AcceptsMessage(std::string_view message) const {
    // These names must match the branches of HandleMessage: a new message has to be added in both
    // places.
    return message == "OpenCraft" || message == "OpenUI" || message == "ShowHeroDetail" || message == "HidHeroDetail" ||
           message == "OnClickCancelProp" || message == "HideCraftLists";
}

void UIDungeonController::HandleMessage(std::string_view message, std::string_view argument) {
    // Only "OpenUI" uses the argument, as the name of the panel to show. A name that matches no
    // branch does nothing.
    if (message == "OpenCraft") OpenCraft();
    else if (message == "OpenUI") OpenUI(std::string(argument));
    else if (message == "ShowHeroDetail") ShowHeroDetail();
    else if (message == "HidHeroDetail") HidHeroDetail();
    else if (message == "OnClickCancelProp") OnClickCancelProp();
    else if (message == "HideCraftLists")
        for (eng::GameObject* list : craftLists) Show(list, false);
}

}  // namespace cq
