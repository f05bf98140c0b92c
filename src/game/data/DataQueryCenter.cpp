#include "game/data/DataQueryCenter.h"

namespace cq {

// The key-to-id answer for an unknown table is -1 from the start, so that a center used before its Init
// (a tool or a test building records) never mistakes an unknown table for row 0.
DataQueryCenter::DataQueryCenter() { _idQuery.SetNullValue([] { return -1; }); }

void DataQueryCenter::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _idQuery.SetNullValue([] { return -1; });
}

}  // namespace cq
