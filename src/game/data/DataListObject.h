// A content table of authored rows of type T (a DataItem): row ids are positions, keys are row names,
// and each row's runtime record is built on first use and kept until the table is detached.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ContentReport.h"
#include "game/data/DataItem.h"
#include "game/data/DataObject.h"
#include "game/data/DataQueryCenter.h"
#include "game/data/RowReader.h"
#include "game/frame/Log.h"

namespace cq {

template <typename T>
class DataListObject : public DataObject {
public:
    using Item = T;
    using DataObject::DataObject;

    void SetQueryCenter(DataQueryCenter* center) override {
        DataObject::SetQueryCenter(center);
        if (center) BuildDictionary();
        else ReleaseData();
    }

    const DataInfo* GetData(int id) override {
        if (id < 0 || id >= Count()) return nullptr;
        T& row = _dataList[static_cast<std::size_t>(id)];
        if (!row.IsInitialized()) row.Init(id, _dataQueryCenter);
        return row.Info();
    }

    int GetId(const std::string& key) override {
        auto it = _dataDict.find(key);
        if (it != _dataDict.end()) return it->second;
        Log::Info("{1}:can not find id for {0}.", key, GetClassName());
        return -1;
    }

    std::string GetKey(int id) override {
        if (id < 0 || id >= Count()) return "";
        return _dataList[static_cast<std::size_t>(id)].key;
    }

    int Count() const { return static_cast<int>(_dataList.size()); }
    const std::vector<T>& Items() const { return _dataList; }

    void Clear() { _dataList.clear(); }
    void AddItem(T item) {
        if (item.key.empty()) return;
        _dataList.push_back(std::move(item));
    }

    // Keys are unique; a repeated key is an authoring fault. The first row keeps the key, so lookups
    // stay stable, and the fault is logged (content checks refuse such a table).
    void BuildDictionary() {
        _dataDict.clear();
        for (int i = 0; i < Count(); ++i) {
            const std::string& k = _dataList[static_cast<std::size_t>(i)].key;
            auto [it, added] = _dataDict.emplace(k, i);
            if (!added) Log::Error("{0}: key {1} of row {2} is already the key of row {3}", GetClassName(), k, i, it->second);
        }
    }

    virtual void ReleaseData() {
        for (auto& row : _dataList) row.Release();
    }

    // Replaces the rows with the authored JSON array `rows` (from `file`). Every fault goes to `report`;
    // rows are kept with defaults for the fields that could not be read, except rows without a key,
    // which the table never holds. Runtime records are rebuilt on next use.
    void ReadRows(const nlohmann::json& rows, const std::string& file, ContentReport& report) {
        ReleaseData();
        Clear();
        if (!rows.is_array()) {
            report.Add(file, "", "", "expected a JSON array of rows");
        } else {
            std::unordered_map<std::string, std::size_t> seen;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                T item;
                RowReader reader(rows[i], file, RowReader::LabelOf(rows[i], i), report);
                item.Read(reader);
                reader.Finish();
                if (item.key.empty()) {
                    if (rows[i].is_object() && rows[i].contains("key"))
                        report.Add(file, reader.Row(), "key",
                                   "empty; a row without a key is left out, which moves the ids of every later row");
                    continue;
                }
                auto [it, added] = seen.emplace(item.key, i);
                if (!added)
                    report.Add(file, reader.Row(), "key", "repeats the key of row #" + std::to_string(it->second));
                AddItem(std::move(item));
            }
        }
        if (_dataQueryCenter) BuildDictionary();
    }

protected:
    std::vector<T> _dataList;
    std::unordered_map<std::string, int> _dataDict;
};

}  // namespace cq
