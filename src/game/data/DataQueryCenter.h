// The scene component that answers, for any attached table, the record for an id, the id for a key and
// the key for an id. Tables are named by their runtime record type (T::kCategory).
#pragma once

#include <string>
#include <string_view>

#include "game/data/DataItem.h"
#include "game/data/GenericQuery.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class DataQueryCenter : public BehaviourEx {
public:
    using RecordFunction = QueryFunction<const DataInfo*, int>;
    using KeyFunction = QueryFunction<std::string, int>;
    using IdFunction = QueryFunction<int, const std::string&>;

    DataQueryCenter();

    void Init(ElementPool* pool) override;

    void Register(const std::string& category, RecordFunction handler) { _queryCenter.Register(category, handler); }
    void Unregister(std::string_view category, const RecordFunction& handler) { _queryCenter.Unregister(category, handler); }
    void RegisterId2Key(const std::string& category, KeyFunction f) { _keyQuery.Register(category, f); }
    void UnregisterId2Key(std::string_view category, const KeyFunction& f) { _keyQuery.Unregister(category, f); }
    void RegisterKey2Id(const std::string& category, IdFunction f) { _idQuery.Register(category, f); }
    void UnregisterKey2Id(std::string_view category, const IdFunction& f) { _idQuery.Unregister(category, f); }

    // The record of row `id` of the T table; none for an unknown table, an id outside it or a record
    // that is not a T.
    template <typename T>
    const T* GetData(int id) const {
        return dynamic_cast<const T*>(_queryCenter.Query(T::kCategory, id));
    }
    // -1 for an unknown key or a table nobody attached.
    template <typename T>
    int GetId(const std::string& key) const {
        return _idQuery.Query(T::kCategory, key);
    }
    // "" for an id outside the table or a table nobody attached.
    template <typename T>
    std::string GetKey(int id) const {
        return _keyQuery.Query(T::kCategory, id);
    }
    const DataInfo* GetDataInfo(std::string_view category, int id) const { return _queryCenter.Query(category, id); }
    bool HasCategory(std::string_view category) const { return _queryCenter.Has(category); }

private:
    GenericQuery<const DataInfo*, int> _queryCenter;
    GenericQuery<int, const std::string&> _idQuery;
    GenericQuery<std::string, int> _keyQuery;
};

}  // namespace cq
