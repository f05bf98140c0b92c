/*
 * Loads the content tables from a source callback or a folder and links them to this query center.
 * Init loads first and attaches afterwards, so the key dictionaries are built over the finished
 * rows; a table reloaded while attached rebuilds its own. Runtime records are built lazily and can
 * hold ids of other tables, so a reload drops the records of all tables.
 */
#include "game/data/DataManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/scene/FieldReader.h"
#include "game/frame/Log.h"

namespace cq {

// Does nothing more after Release, because DetachTables checks _attached.
DataManager::~DataManager() { DetachTables(); }

void DataManager::ReadFields(eng::FieldReader& reader) { reader.Field("_tableFolder", _tableFolder); }

void DataManager::SetTableSource(TableSource source) { _source = std::move(source); }

const std::vector<std::string>& DataManager::TableNames() {
    // The names are read from a throwaway set of empty tables on the first call, so they follow
    // the order of the tuple.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        Tables probe;
        std::apply([&out](auto&... t) { (out.push_back(t.TypeName()), ...); }, probe);
        return out;
    }();
    return names;
}

void DataManager::Init(ElementPool* pool) {
    DataQueryCenter::Init(pool);
    ContentReport report;
    // A source wins over the folder. With neither, the tables are attached as they stand; faults
    // are only logged and do not stop the start.
    if (_source) LoadTables(_source, report);
    else if (!_tableFolder.empty()) LoadFolder(_tableFolder, report);
    for (const auto& f : report.Faults()) Log::Error("{0}", f.Line());
    AttachTables();
}

void DataManager::Release() {
    DetachTables();
    DataQueryCenter::Release();
}

void DataManager::AttachTables() {
    ForEachTable([this](auto& t) { t.SetQueryCenter(this); });
    _attached = true;
}

void DataManager::DetachTables() {
    if (!_attached) return;
    ForEachTable([](auto& t) { t.SetQueryCenter(nullptr); });
    _attached = false;
}

bool DataManager::LoadTable(std::string_view table, std::string_view text, const std::string& file,
                            ContentReport& report) {
    nlohmann::json rows;
    try {
        // Parsing comes before any table is touched, so text that is not JSON leaves the old rows
        // in place.
        rows = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        report.Add(file, "", "", std::string("not valid JSON: ") + e.what());
        return false;
    }
    bool known = false;
    ForEachTable([&](auto& t) {
        if (t.TypeName() != table) return;
        known = true;
        t.ReadRows(rows, file, report);
    });
    if (!known) {
        report.Add(file, "", "", "no table is called " + std::string(table));
        return false;
    }
    // Other tables' records hold ids of this one; they are rebuilt on next use.
    ForEachTable([](auto& t) { t.ReleaseData(); });
    // Valid JSON that is not an array, such as {}, has already emptied the table and been reported
    // by ReadRows.
    return rows.is_array();
}

void DataManager::LoadTables(const TableSource& source, ContentReport& report) {
    for (const auto& name : TableNames()) {
        // `file` starts with a default name for messages, which the source may replace even when
        // it finds nothing.
        std::string text, file = name + ".json";
        if (!source(name, text, file)) {
            report.Add(file, "", "", "missing: the game needs every table");
            continue;
        }
        LoadTable(name, text, file, report);
    }
}

void DataManager::LoadFolder(const std::filesystem::path& folder, ContentReport& report) {
    LoadTables(
        [&folder](const std::string& name, std::string& text, std::string& file) {
            std::filesystem::path path = folder / (name + ".json");
            // Set before opening, so the fault for a missing table shows the full path.
            file = path.string();
            std::ifstream in(path, std::ios::binary);
            if (!in) return false;
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
            return true;
        },
        report);
}

int DataManager::BuildAllRecords() {
    int rows = 0;
    ForEachTable([&rows](auto& t) {
        // Called only for its side effect of building the record. Attach the tables first: a
        // record built without a center has its references at -1 and is kept that way until
        // released.
        for (int i = 0; i < t.Count(); ++i) t.GetData(i);
        rows += t.Count();
    });
    return rows;
}

int DataManager::GetRandomItem() const { return eng::Random::Range(0, Table<InventoryItemList>().Count()); }

}  // namespace cq
