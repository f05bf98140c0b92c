// The game's data layer: the scene's query center that holds the 25 content tables, loads them from
// their authored JSON and attaches them, so any table is reached by its record type.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/data/ArtifactList.h"
#include "game/data/ArtifactSetList.h"
#include "game/data/CardList.h"
#include "game/data/CheckpointList.h"
#include "game/data/ContentReport.h"
#include "game/data/DataQueryCenter.h"
#include "game/data/DeckList.h"
#include "game/data/EquipmentList.h"
#include "game/data/GroupLists.h"
#include "game/data/HeroList.h"
#include "game/data/IapList.h"
#include "game/data/InventoryItemList.h"
#include "game/data/LayerList.h"
#include "game/data/LevelBuffList.h"
#include "game/data/LevelList.h"
#include "game/data/MonsterList.h"
#include "game/data/MonsterTypeList.h"
#include "game/data/RecipeList.h"
#include "game/data/ShardList.h"
#include "game/data/SkillList.h"
#include "game/data/SuitList.h"
#include "game/data/TaskLevelList.h"
#include "game/data/TaskList.h"
#include "game/data/TutorialList.h"
#include "game/frame/SceneSingleton.h"

namespace eng {
class FieldReader;
}

namespace cq {

class DataManager final : public SceneSingleton<DataManager, DataQueryCenter> {
public:
    // The tables in attachment order.
    using Tables = std::tuple<InventoryItemList, EquipmentList, ItemGroupList, CardList, CardGroupList, DeckList,
                              LevelList, RecipeList, MonsterList, MonsterGroupList, MonsterTypeList, SkillList,
                              LayerList, ShardList, ArtifactList, ArtifactSetList, LevelBuffList, BattleBuffList,
                              SuitList, TutorialList, IapList, HeroList, CheckpointList, TaskLevelList, TaskList>;

    // Where a table's authored text comes from: (table class name, out text, out file name for messages)
    // -> whether the table was found.
    using TableSource = std::function<bool(const std::string& table, std::string& text, std::string& file)>;

    DataManager() = default;
    ~DataManager() override;

    // Authored field: the folder holding <Table>.json files, used when no table source is set.
    std::string _tableFolder;
    void ReadFields(eng::FieldReader& reader) override;

    // The packed archives hand their tables in through here; every DataManager created afterwards loads
    // from this source instead of its folder.
    static void SetTableSource(TableSource source);

    // Loads the tables (when a source or folder is known) and attaches them all.
    void Init(ElementPool* pool) override;
    void Release() override;

    // The class names of the 25 tables in attachment order ("InventoryItemList", ...).
    static const std::vector<std::string>& TableNames();

    // Replaces one table's rows with those of `text` (a JSON array of rows). Every runtime record of every
    // table is rebuilt on next use, since ids may have moved. Faults go to `report`; false when the text
    // is not a table at all or the name is unknown.
    bool LoadTable(std::string_view table, std::string_view text, const std::string& file, ContentReport& report);
    // Every table from a source; a table the source does not have is a fault.
    void LoadTables(const TableSource& source, ContentReport& report);
    // Every table from <folder>/<Table>.json.
    void LoadFolder(const std::filesystem::path& folder, ContentReport& report);

    // Builds the runtime record of every row of every table (tools and checks; the game builds them on
    // first use). Answers how many rows there are.
    int BuildAllRecords();

    // Attaches (or detaches) every table, in attachment order.
    void AttachTables();
    void DetachTables();

    template <typename L>
    L& Table() {
        return std::get<L>(_tables);
    }
    template <typename L>
    const L& Table() const {
        return std::get<L>(_tables);
    }

    int GetRandomItem() const;
    int MaxBuildLayer() const { return Table<LayerList>().Count(); }
    int RecipeCount() const { return Table<RecipeList>().Count(); }
    int ArtifactSetCount() const { return Table<ArtifactSetList>().Count(); }
    int ArtifactCount() const { return Table<ArtifactList>().Count(); }
    int HeroCount() const { return Table<HeroList>().Count(); }
    int LevelListCount() const { return Table<LevelList>().Count(); }
    int IAPItemCount() const { return Table<IapList>().Count(); }
    int TaskLevelCount() const { return Table<TaskLevelList>().Count(); }
    int TaskListCount() const { return Table<TaskList>().Count(); }
    int TutorialListCount() const { return Table<TutorialList>().Count(); }

    const std::vector<IntIntPair>& GetRecipesWithReagent(int itemid) {
        return Table<RecipeList>().GetRecipesWithReagent(itemid);
    }
    // (world id, floor within that world) of an overall floor number.
    IntIntPair GetLevelFromConfigName(int level) { return Table<LevelList>().GetLevelCount(level); }
    const TaskLevelItemInfo* GetTasksLeveInfoByDiff(int diff) { return Table<TaskLevelList>().GetLevelInfoByDiff(diff); }

private:
    template <typename F>
    void ForEachTable(F&& f) {
        std::apply([&f](auto&... t) { (f(t), ...); }, _tables);
    }

    Tables _tables;
    bool _attached = false;
    static inline TableSource _source;
};

}  // namespace cq
