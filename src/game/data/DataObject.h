// The base of every content table: it attaches to a query center, under its category name, the three
// lookups every table answers (record for an id, id for a key, key for an id).
#pragma once

#include <string>

namespace cq {

class DataQueryCenter;
struct DataInfo;

class DataObject {
public:
    explicit DataObject(std::string typeName) : _typeName(std::move(typeName)) {}
    DataObject(const DataObject&) = delete;
    DataObject& operator=(const DataObject&) = delete;
    virtual ~DataObject();

    // Detaches from the current center (if any) and attaches to `center` (if given).
    virtual void SetQueryCenter(DataQueryCenter* center);
    virtual const DataInfo* GetData(int id);
    virtual int GetId(const std::string& key);
    virtual std::string GetKey(int id);
    // The category this table answers under: the name of its runtime record type.
    virtual std::string GetClassName() const { return _typeName; }

    const std::string& TypeName() const { return _typeName; }
    DataQueryCenter* QueryCenter() const { return _dataQueryCenter; }

protected:
    DataQueryCenter* _dataQueryCenter = nullptr;

private:
    std::string _typeName;
    std::string _category;  // the category the lookups were registered under
};

}  // namespace cq
