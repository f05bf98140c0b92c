// The names of every event on the bus. Senders and handlers always go through these fields; two values
// differ from their field names ("CradExplored", "CardFlipped") and must stay so, since content and scene
// data name events by value.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cq {

// Each field is a view over a string literal, so it owns no memory and stays valid for the whole
// run. All the values differ from one another, and comparing them is exact, including upper and
// lower case. Adding an event takes three edits: the field here, its entry in the list in
// EventNames.cpp, and kCount.
struct EventNames final {
    // Items, attributes and buffs of the run
    inline static constexpr std::string_view RemoveItem = "RemoveItem";
    inline static constexpr std::string_view AddItem = "AddItem";
    inline static constexpr std::string_view UseItem = "UseItem";
    inline static constexpr std::string_view DropItem = "DropItem";
    inline static constexpr std::string_view HPMaxChanged = "HPMaxChanged";
    // Not to be mixed up with HPMaxChanged or EnemyHPChanged: these are three separate strings, so
    // a handler registered under the wrong one still compiles.
    inline static constexpr std::string_view HPChanged = "HPChanged";
    inline static constexpr std::string_view AtkChanged = "AtkChanged";
    inline static constexpr std::string_view DefChanged = "DefChanged";
    inline static constexpr std::string_view LightChanged = "LightChanged";
    // A separate event from PlayerCoinChanged further down; neither value stands for the other.
    inline static constexpr std::string_view CoinChanged = "CoinChanged";
    inline static constexpr std::string_view Equipped = "Equipped";
    inline static constexpr std::string_view Unequipped = "Unequipped";
    inline static constexpr std::string_view Durability = "Durability";
    inline static constexpr std::string_view UpdateLevelBuff = "UpdateLevelBuff";
    inline static constexpr std::string_view AddLevelBuff = "AddLevelBuff";
    inline static constexpr std::string_view RemoveLevelBuff = "RemoveLevelBuff";
    inline static constexpr std::string_view UpdateBattleBuff = "UpdateBattleBuff";
    inline static constexpr std::string_view AddBattleBuff = "AddBattleBuff";
    inline static constexpr std::string_view RemoveBattleBuff = "RemoveBattleBuff";
    inline static constexpr std::string_view GameOver = "GameOver";
    inline static constexpr std::string_view PlayerInitialized = "PlayerInitialized";
    inline static constexpr std::string_view SelectTarget = "SelectTarget";
    inline static constexpr std::string_view CancelSelectTarget = "CancelSelectTarget";
    // The lower-case "u" is part of the value, so data that writes "LevelUp" does not match.
    inline static constexpr std::string_view Levelup = "Levelup";

    // Tiles, loot and battle on the floor
    inline static constexpr std::string_view ClickCard = "ClickCard";
    // Data must write the value, not the field name: "CradExplored" is found in All(), while
    // "TileExplored" is not.
    inline static constexpr std::string_view TileExplored = "CradExplored";
    // The value begins with "Card" where TileExplored begins with "Crad", so a text search of the
    // data needs each spelling separately.
    inline static constexpr std::string_view TileFlipped = "CardFlipped";
    // Here field and value agree, both with "Explor"; data must use the same spelling.
    inline static constexpr std::string_view ForceExplorTile = "ForceExplorTile";
    inline static constexpr std::string_view TileDetail = "TileDetail";
    inline static constexpr std::string_view CloseTileDetail = "CloseTileDetail";
    inline static constexpr std::string_view TileNumberText = "TileNumberText";
    inline static constexpr std::string_view TileInventory = "TileInventory";
    inline static constexpr std::string_view AddLoot = "AddLoot";
    inline static constexpr std::string_view RemoveLoot = "RemoveLoot";
    inline static constexpr std::string_view BeginBattle = "BeginBattle";
    inline static constexpr std::string_view LeftBattle = "LeftBattle";
    inline static constexpr std::string_view EnemyHPChanged = "EnemyHPChanged";
    inline static constexpr std::string_view EnemyAtkChanged = "EnemyAtkChanged";
    inline static constexpr std::string_view PlayerBattleAnimation = "PlayerBattleAnimation";
    inline static constexpr std::string_view PlayerSkillAnim = "PlayerSkillAnim";
    inline static constexpr std::string_view EnemyBattleAnimation = "EnemyBattleAnimation";
    inline static constexpr std::string_view EnemySkillAnim = "EnemySkillAnim";
    // The underscore belongs to the value in the three Skill_ names, so data has to include it.
    inline static constexpr std::string_view Skill_ChangeHp = "Skill_ChangeHp";
    inline static constexpr std::string_view Skill_ChangeCoin = "Skill_ChangeCoin";
    inline static constexpr std::string_view Skill_AttackBonus = "Skill_AttackBonus";
    inline static constexpr std::string_view ClickCraft = "ClickCraft";
    inline static constexpr std::string_view ClickCraftItem = "ClickCraftItem";
    inline static constexpr std::string_view CraftItem = "CraftItem";
    inline static constexpr std::string_view TasksMonsterCount = "TasksMonsterCount";
    inline static constexpr std::string_view RefreshTasksCount = "RefreshTasksCount";
    inline static constexpr std::string_view TapEnemy = "TapEnemy";
    inline static constexpr std::string_view BattleAnimEnd = "BattleAnimEnd";

    // Scenes, loading and the application
    inline static constexpr std::string_view EnterTitle = "EnterTitle";
    inline static constexpr std::string_view EnterHome = "EnterHome";
    // GameManager switches to the home scene on this event and not on EnterHome, although its
    // handler is called OnEnterHome. The record's first integer goes on to the scene switch as a
    // flag, where any value but 0 counts as true.
    inline static constexpr std::string_view LoadHome = "LoadHome";
    inline static constexpr std::string_view EnterDungeon = "EnterDungeon";
    inline static constexpr std::string_view LoadDungeon = "LoadDungeon";
    inline static constexpr std::string_view EnterTasksDungeon = "EnterTasksDungeon";
    inline static constexpr std::string_view LoadTaskDungeon = "LoadTaskDungeon";
    inline static constexpr std::string_view SwitchSceneInDungeon = "SwitchSceneInDungeon";
    inline static constexpr std::string_view LoadSceneInDungeon = "LoadSceneInDungeon";
    // GameManager sends this without arguments from the callback it gives to the switch to the
    // home scene, and it does so on every such switch, not just the first.
    inline static constexpr std::string_view FinishSwitchSceneAnimation = "FinishSwitchSceneAnimation";
    inline static constexpr std::string_view EnterFloor = "EnterFloor";
    inline static constexpr std::string_view ExitLevel = "ExitLevel";
    inline static constexpr std::string_view StartLoading = "StartLoading";
    inline static constexpr std::string_view AssetBundleLoading = "AssetBundleLoading";
    inline static constexpr std::string_view EndLoading = "EndLoading";
    inline static constexpr std::string_view LanguageChanged = "LanguageChanged";
    inline static constexpr std::string_view EscapeKey = "EscapeKey";

    // Home, progression, store and cloud
    inline static constexpr std::string_view PlayerCoinChanged = "PlayerCoinChanged";
    inline static constexpr std::string_view AddFloor = "AddFloor";
    inline static constexpr std::string_view UnlockCell = "UnlockCell";
    inline static constexpr std::string_view CellCompleted = "CellCompleted";
    inline static constexpr std::string_view FloorCompleted = "FloorCompleted";
    inline static constexpr std::string_view SpeedupBuilding = "SpeedupBuilding";
    inline static constexpr std::string_view SpeedupRoom = "SpeedupRoom";
    inline static constexpr std::string_view EquipArtifact = "EquipArtifact";
    inline static constexpr std::string_view UseShard = "UseShard";
    inline static constexpr std::string_view ExchangeShard = "ExchangeShard";
    inline static constexpr std::string_view ArtifactComplete = "ArtifactComplete";
    inline static constexpr std::string_view ArtifactSetComplete = "ArtifactSetComplete";
    inline static constexpr std::string_view ChangeHero = "ChangeHero";
    inline static constexpr std::string_view HideCallWarning = "HideCallWarning";
    inline static constexpr std::string_view UpgradeSuit = "UpgradeSuit";
    inline static constexpr std::string_view UpgradeRecipe = "UpgradeRecipe";
    // The same two words as UpgradeRecipe in reverse order. Both are valid names, so checking data
    // against All() does not catch one written in place of the other.
    inline static constexpr std::string_view RecipeUpgraded = "RecipeUpgraded";
    inline static constexpr std::string_view RefreshAllTasks = "RefreshAllTasks";
    inline static constexpr std::string_view TutorialCompleted = "TutorialCompleted";
    // GameManager takes the record's first string as the thing to purchase and ignores a record
    // without strings. The value is also the beginning of "IAPBuy" and "IAPBuyFailed", so names
    // have to be compared whole, not by prefix.
    inline static constexpr std::string_view IAP = "IAP";
    inline static constexpr std::string_view IAPBuy = "IAPBuy";
    inline static constexpr std::string_view IAPBuyFailed = "IAPBuyFailed";
    inline static constexpr std::string_view EnableCloud = "EnableCloud";
    inline static constexpr std::string_view DisableCloud = "DisableCloud";
    inline static constexpr std::string_view UploadDocument = "UploadDocument";
    inline static constexpr std::string_view DownloadDocument = "DownloadDocument";
    inline static constexpr std::string_view RemoveDocument = "RemoveDocument";
    // CloudEnabled and CloudDisabled are distinct from EnableCloud and DisableCloud above; as with
    // the recipe pair, a swap passes the name check.
    inline static constexpr std::string_view CloudEnabled = "CloudEnabled";
    inline static constexpr std::string_view CloudDisabled = "CloudDisabled";
    inline static constexpr std::string_view CloudDownload = "CloudDownload";
    inline static constexpr std::string_view CloudConflict = "CloudConflict";
    // The capital "B" is part of the value.
    inline static constexpr std::string_view FaceBookLogin = "FaceBookLogin";

    // Tutorial steps, raised by the tutorial's configured senders with the step's parameter string
    inline static constexpr std::string_view TutorialUseShard = "TutorialUseShard";
    inline static constexpr std::string_view TutorialPlaceItem = "TutorialPlaceItem";
    inline static constexpr std::string_view TutorialSelectArtifact = "TutorialSelectArtifact";
    inline static constexpr std::string_view TutorialCleanupRoom = "TutorialCleanupRoom";
    inline static constexpr std::string_view TutorialClickItem = "TutorialClickItem";
    // Likewise distinct from UseItem. As the last field it is also the last entry of All(), at
    // index 106.
    inline static constexpr std::string_view TutorialUseItem = "TutorialUseItem";

    // The sum of the groups above: 24 + 28 + 17 + 32 + 6 = 107. If the list has more entries than
    // this, it does not compile; if it has fewer, the array is silently filled up with empty
    // names, so raise the count only together with the list.
    static constexpr std::size_t kCount = 107;
    // Every name, in the order above; used to check event names written in scene and content data.
    static const std::array<std::string_view, kCount>& All();
};

}  // namespace cq
