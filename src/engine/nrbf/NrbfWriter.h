// Writes an NrbfGraph as a .NET remoting binary stream the way the runtime's binary formatter does: the
// root first, then every referenced object in the order it was first met, strings inline at their first
// use and by reference afterwards, class metadata repeated by id, libraries announced before first use and
// runs of null array elements folded.
#pragma once

#include <string>

#include "engine/nrbf/NrbfGraph.h"

namespace eng {

class NrbfWriter final {
public:
    // Appends the stream of the graph reachable from `root` to `out`. Answers false with the reason in
    // `error` (and `out` as it was) when a value does not fit its declared type.
    static bool Write(const NrbfObject& root, std::string& out, std::string& error);
};

}  // namespace eng
