// The base records of every content table: the authored row (Item) and the runtime record (Info) that
// the row builds the first time someone asks for it.
#pragma once

#include <memory>
#include <string>

namespace cq {

class DataQueryCenter;
class RowReader;

struct DataInfo {
    virtual ~DataInfo() = default;
    int id = -1;
    std::string key;
};

struct DataItemInfo : DataInfo {};

class DataItem {
public:
    std::string key;

    DataItem() = default;
    DataItem(const DataItem& other) : key(other.key) {}
    DataItem& operator=(const DataItem& other) {
        key = other.key;
        _dataInfo.reset();
        return *this;
    }
    DataItem(DataItem&&) = default;
    DataItem& operator=(DataItem&&) = default;
    virtual ~DataItem() = default;

    // Builds a fresh runtime record. `center` answers the lookups into other tables; without one every
    // reference resolves to -1.
    virtual std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const;
    virtual bool IsInitialized() const { return _dataInfo != nullptr; }

    void Init(int id, const DataQueryCenter* center);
    void Release() { _dataInfo.reset(); }
    const DataItemInfo* Info() const { return _dataInfo.get(); }

private:
    std::unique_ptr<DataItemInfo> _dataInfo;
};

}  // namespace cq
