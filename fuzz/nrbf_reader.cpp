// Fuzzes the remoting-format reader with arbitrary bytes. Whatever it accepts must also survive the way
// back: when the writer takes the graph, the stream it makes must read again and write the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::NrbfLimits limits;
    limits.maxElements = std::size_t{1} << 20;
    eng::NrbfGraph graph;
    std::string error;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!eng::NrbfReader::Read(input, graph, error, limits)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::string first;
    if (!eng::NrbfWriter::Write(*graph.root, first, error)) return 0;
    eng::NrbfGraph again;
    if (!eng::NrbfReader::Read(first, again, error, limits)) __builtin_trap();
    std::string second;
    if (!eng::NrbfWriter::Write(*again.root, second, error) || second != first) __builtin_trap();
    return 0;
}
