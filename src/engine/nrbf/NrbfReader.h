// Reads a .NET remoting binary stream (what the runtime's binary formatter writes) into an NrbfGraph. The
// bytes are treated as hostile: every length and count is checked against what is left, allocation is
// bounded, forward references and cycles are resolved through the graph, nesting is limited, and any fault
// comes back as a message with the byte offset where it was found.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/nrbf/NrbfGraph.h"

namespace eng {

struct NrbfLimits {
    // Records nested inside member values (inline classes, strings and arrays).
    int maxDepth = 64;
    // Array elements over the whole stream: a run of nulls is a few bytes for any count, so this, not the
    // input size, is what bounds the memory a stream can ask for.
    std::size_t maxElements = std::size_t{1} << 20;
};

class NrbfReader final {
public:
    // Fills `graph` (cleared first) and answers true, or answers false with the reason in `error` and the
    // graph emptied. Bytes after the end-of-message record are ignored, as the runtime does.
    static bool Read(std::string_view bytes, NrbfGraph& graph, std::string& error, const NrbfLimits& limits = {});
};

}  // namespace eng
