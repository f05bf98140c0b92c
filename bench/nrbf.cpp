// The remoting-format reader and writer alone, on a sample graph the runtime's formatter wrote (shared
// objects, lists, arrays, every primitive type).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

namespace {

// Binary mode keeps the bytes as they are on disk, also on platforms that translate line ends in
// text mode.
std::string Sample() {
    std::ifstream in(std::string(CQ_SOURCE_DIR) + "/fuzz/corpus/nrbf/rich.bin", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_NrbfRead(benchmark::State& state) {
    std::string bytes = Sample();
    std::string error;
    for (auto _ : state) {
        // Each pass reads into a new graph, so the time covers building and destroying it, and
        // nothing carries over from the pass before.
        eng::NrbfGraph graph;
        bool ok = eng::NrbfReader::Read(bytes, graph, error);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfRead);

void BM_NrbfWrite(benchmark::State& state) {
    std::string bytes = Sample(), error;
    eng::NrbfGraph graph;
    // The graph is read once, outside the timed loop; without it there is no root to write, so the
    // reader's error is reported and nothing is timed.
    if (!eng::NrbfReader::Read(bytes, graph, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::string out;
        bool ok = eng::NrbfWriter::Write(*graph.root, out, error);
        benchmark::DoNotOptimize(ok);
    }
    // Counted in bytes of the sample, not of what was written, so both benchmarks measure their
    // rate on the same scale.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfWrite);

}  // namespace

BENCHMARK_MAIN();
