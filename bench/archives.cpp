// Opening asset archives and taking assets from them, on archives packed from the real content folder
// (one archive per content folder), and the checksums every archive load pays for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/archive/ArchiveCache.h"
#include "engine/archive/AssetArchive.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/Zip.h"

namespace {

namespace fs = std::filesystem;

// Zips the content folder in memory once, then times opening, loading, caching and checksumming.
// Each archive benchmark takes its Packed by folder name from Archive() before its loop, so disk
// reads and zipping stay out of the timing. The static map behind it is the state they share, and
// it is const once built, so one benchmark cannot change another's input.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// firstAsset is the smallest path in the archive and assets counts the files added; bytes stays
// empty until the whole content folder has been walked.
struct Packed {
    std::string bytes;
    std::string firstAsset;
    size_t assets = 0;
};

// The content folder's files zipped per top-level folder, built once.
const std::map<std::string, Packed>& Archives() {
    static const std::map<std::string, Packed> archives = [] {
        std::map<std::string, eng::ZipWriter> writers;
        std::map<std::string, Packed> out;
        const fs::path content = fs::path(CQ_SOURCE_DIR) / "content";
        for (const auto& e : fs::recursive_directory_iterator(content)) {
            if (!e.is_regular_file()) continue;
            fs::path rel = fs::relative(e.path(), content);
            // The first path component picks the archive: tables/MonsterGroupList.json goes into
            // "tables" as Assets/tables/MonsterGroupList.json.
            std::string folder = rel.begin()->string();
            if (folder == "authoring") continue;
            std::string error;
            std::string path = "Assets/" + rel.generic_string();
            writers[folder].Add(path, ReadAll(e.path()), error);
            auto& p = out[folder];
            // Directory order is unspecified, so the smallest path is kept to make the
            // single-asset benchmarks load the same asset on every run.
            if (p.firstAsset.empty() || path < p.firstAsset) p.firstAsset = path;
            ++p.assets;
        }
        for (auto& [name, w] : writers) {
            std::string error;
            out[name].bytes = *w.ToBytes(error);
        }
        return out;
    }();
    return archives;
}

// at() throws std::out_of_range for a folder that was not packed. The reference stays valid
// through a benchmark because the map is static.
const Packed& Archive(const std::string& name) { return Archives().at(name); }

void BM_OpenArchive(benchmark::State& state, const std::string& name) {
    const Packed& p = Archive(name);
    for (auto _ : state) {
        std::string error;
        auto a = eng::AssetArchive::Open(name, p.bytes, error);
        benchmark::DoNotOptimize(a);
    }
    state.counters["archive_bytes"] = static_cast<double>(p.bytes.size());
    state.counters["assets"] = static_cast<double>(p.assets);
}

void BM_OpenAndLoadOne(benchmark::State& state, const std::string& name) {
    const Packed& p = Archive(name);
    for (auto _ : state) {
        std::string error;
        auto a = eng::AssetArchive::Open(name, p.bytes, error);
        auto asset = a->LoadAsset(p.firstAsset, error);
        benchmark::DoNotOptimize(asset);
    }
}

void BM_LoadEveryAsset(benchmark::State& state, const std::string& name) {
    const Packed& p = Archive(name);
    for (auto _ : state) {
        std::string error;
        auto a = eng::AssetArchive::Open(name, p.bytes, error);
        for (const auto& path : a->AssetNames()) benchmark::DoNotOptimize(a->LoadAsset(path, error));
    }
    // Counts assets rather than passes: 10 iterations over 30 assets report 300 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * p.assets));
}

void BM_LoadAgain(benchmark::State& state) {
    const Packed& p = Archive("tables");
    std::string error;
    auto a = eng::AssetArchive::Open("tables", p.bytes, error);
    // Loaded once before the loop, so each timed call asks an open archive for an asset it has
    // already been asked for.
    a->LoadAsset(p.firstAsset, error);
    for (auto _ : state) benchmark::DoNotOptimize(a->LoadAsset(p.firstAsset, error));
}

// A load through the cache when the cache holds a sound copy: read, CRC, content hash, open.
void BM_LoadFromCache(benchmark::State& state) {
    const Packed& p = Archive("tables");
    const fs::path dir = fs::temp_directory_path() / "cq-bench-archives";
    eng::ArchiveCache cache(dir.string());
    const auto hash = eng::Xxh128(p.bytes);
    std::string error;
    cache.Store("tables", eng::ArchiveCache::KeyOf(hash), p.bytes, error);
    const std::uint32_t crc = eng::Crc32(p.bytes);
    for (auto _ : state) {
        // Hash and CRC are those of the bytes stored above and the source address is a dummy, so
        // the archive is expected from the cache after a single Poll; a null Archive() marks the
        // run as failed.
        auto r = cache.Load("file:///nonexistent", "tables", hash, crc);
        r->Poll();
        if (!r->Archive()) state.SkipWithError("the cached copy did not load");
        benchmark::DoNotOptimize(r);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_Checksum(benchmark::State& state, bool xxh) {
    std::string bytes(static_cast<size_t>(state.range(0)), 'a');
    // 131 is odd, so the low byte runs through all 256 values before repeating: i = 1 gives 131, i
    // = 2 gives 262 - 256 = 6.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131);
    for (auto _ : state) {
        if (xxh) benchmark::DoNotOptimize(eng::Xxh128(bytes));
        else benchmark::DoNotOptimize(eng::Crc32(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(BM_OpenArchive, tables, std::string("tables"));
BENCHMARK_CAPTURE(BM_OpenArchive, layouts, std::string("layouts"));
BENCHMARK_CAPTURE(BM_OpenAndLoadOne, tables, std::string("tables"));
BENCHMARK_CAPTURE(BM_OpenAndLoadOne, layouts, std::string("layouts"));
BENCHMARK_CAPTURE(BM_LoadEveryAsset, tables, std::string("tables"));
BENCHMARK_CAPTURE(BM_LoadEveryAsset, layouts, std::string("layouts"));
BENCHMARK(BM_LoadAgain);
BENCHMARK(BM_LoadFromCache);
// 1 << 20 is 1,048,576 bytes, the same input for both checksums, so their byte rates compare
// directly.
BENCHMARK_CAPTURE(BM_Checksum, xxh128, true)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_Checksum, crc32, false)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
