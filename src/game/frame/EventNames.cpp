/*
 * Builds the checked list of event names from the fields of EventNames, so the two names whose
 * text differs from their field carry the right value here. A name missing from this list still
 * works as a constant, but a check of scene or content data against All() would not know it.
 */
#include "game/frame/EventNames.h"

namespace cq {

// Hands out a reference to one table shared by all callers; it has static storage, so callers may
// keep the reference or iterators into it.
const std::array<std::string_view, EventNames::kCount>& EventNames::All() {
    // The entries are fields rather than literals, so a mistyped name fails to compile. Keep the
    // header's order, which All() promises.
    static constexpr std::array<std::string_view, kCount> all = {
        RemoveItem, AddItem, UseItem, DropItem, HPMaxChanged, HPChanged, AtkChanged, DefChanged, LightChanged,
        CoinChanged, Equipped, Unequipped, Durability, UpdateLevelBuff, AddLevelBuff, RemoveLevelBuff,
        UpdateBattleBuff, AddBattleBuff, RemoveBattleBuff, GameOver, PlayerInitialized, SelectTarget,
        CancelSelectTarget, Levelup, ClickCard, TileExplored, TileFlipped, ForceExplorTile, TileDetail,
        CloseTileDetail, TileNumberText, TileInventory, AddLoot, RemoveLoot, BeginBattle, LeftBattle,
        EnemyHPChanged, EnemyAtkChanged, PlayerBattleAnimation, PlayerSkillAnim, EnemyBattleAnimation,
        EnemySkillAnim, Skill_ChangeHp, Skill_ChangeCoin, Skill_AttackBonus, ClickCraft, ClickCraftItem, CraftItem,
        TasksMonsterCount, RefreshTasksCount, TapEnemy, BattleAnimEnd, EnterTitle, EnterHome, LoadHome,
        EnterDungeon, LoadDungeon, EnterTasksDungeon, LoadTaskDungeon, SwitchSceneInDungeon, LoadSceneInDungeon,
        FinishSwitchSceneAnimation, EnterFloor, ExitLevel, StartLoading, AssetBundleLoading, EndLoading,
        LanguageChanged, EscapeKey, PlayerCoinChanged, AddFloor, UnlockCell, CellCompleted, FloorCompleted,
        SpeedupBuilding, SpeedupRoom, EquipArtifact, UseShard, ExchangeShard, ArtifactComplete, ArtifactSetComplete,
        ChangeHero, HideCallWarning, UpgradeSuit, UpgradeRecipe, RecipeUpgraded, RefreshAllTasks, TutorialCompleted,
        IAP, IAPBuy, IAPBuyFailed, EnableCloud, DisableCloud, UploadDocument, DownloadDocument, RemoveDocument,
        CloudEnabled, CloudDisabled, CloudDownload, CloudConflict, FaceBookLogin, TutorialUseShard,
        TutorialPlaceItem, TutorialSelectArtifact, TutorialCleanupRoom, TutorialClickItem, TutorialUseItem
    };
    // Returning the function-local table by reference is sound because it is static, not a
    // temporary.
    return all;
}

}  // namespace cq
