/*
 * Attaches a content table to a query center by registering three lookups bound to the object, and
 * takes the same three back when the center changes or the table is destroyed. The lookups defined
 * here are fallbacks that log a failure, so a table must override those it is queried for.
 */
#include "game/data/DataObject.h"

#include "game/data/DataQueryCenter.h"
#include "game/frame/Log.h"

namespace cq {

DataObject::~DataObject() {
    // The center is not owned and is called here, so it must outlive an attached table.
    if (_dataQueryCenter) DataObject::SetQueryCenter(nullptr);
}

void DataObject::SetQueryCenter(DataQueryCenter* center) {
    if (_dataQueryCenter) {
        _dataQueryCenter->Unregister(_category, DataQueryCenter::RecordFunction::Bind<&DataObject::GetData>(this));
        _dataQueryCenter->UnregisterId2Key(_category, DataQueryCenter::KeyFunction::Bind<&DataObject::GetKey>(this));
        _dataQueryCenter->UnregisterKey2Id(_category, DataQueryCenter::IdFunction::Bind<&DataObject::GetId>(this));
    }
    if (center) {
        // Stored because Unregister needs the same name, and during destruction GetClassName no
        // longer reaches a derived override.
        _category = GetClassName();
        center->Register(_category, DataQueryCenter::RecordFunction::Bind<&DataObject::GetData>(this));
        center->RegisterId2Key(_category, DataQueryCenter::KeyFunction::Bind<&DataObject::GetKey>(this));
        center->RegisterKey2Id(_category, DataQueryCenter::IdFunction::Bind<&DataObject::GetId>(this));
    }
    _dataQueryCenter = center;
}

const DataInfo* DataObject::GetData(int) {
    Log::Fail("{0} have not overrided method 'GetData'", _typeName);
    return nullptr;
}

int DataObject::GetId(const std::string&) {
    Log::Fail("{0} have not overrided method 'GetId'", _typeName);
    return -1;
}

std::string DataObject::GetKey(int) {
    Log::Fail("{0} have not overrided method 'GetKey'", _typeName);
    return "";
}

}  // namespace cq
