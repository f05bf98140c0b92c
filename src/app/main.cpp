/*
 * Reads the first argument as a command and hands the remaining ones to that command's function,
 * whose result becomes the exit code. Without arguments, or with an option other than version or
 * help in front, it runs play. An unknown command prints the usage to stderr and exits with 2.
 */
#include <cstdio>
#include <string>

#include "app/Commands.h"

namespace {

constexpr const char* kUsage =
    "usage: cragmoor [play] [--headless] [--frames N] [--screenshot FILE.png] [--script FILE.json --shots DIR]\n"
    "                       [--lang en|chs|cht|de|fr] [--ui-scale 85..130] [--timings]\n"
    "       cragmoor --version\n"
    "       cragmoor save dump FILE | save write JSON OUT | save check FILE\n"
    "       cragmoor content check [DIR]\n"
    "       cragmoor pack [--content DIR] [--out DIR] | pack --verify DIR\n"
    "       cragmoor sim [--runs N] [--seed S] [--hero KEY] [--content DIR] [--data-dir DIR] [--json] [--jobs N]\n"
    "                    [--record FILE | --replay FILE]\n"
    "       cragmoor cloud status | push [--replace] | pull | setup folder PATH | setup webdav URL USER\n";

}  // namespace

int main(int argc, char** argv) {
    cqapp::Args args(argv + 1, argv + argc);
    if (args.empty()) return cqapp::RunPlay(args);
    const std::string cmd = args.front();
    cqapp::Args rest(args.begin() + 1, args.end());
    if (cmd == "--version") {
        std::puts("Cragmoor Quest 1.1.70");
        return 0;
    }
    if (cmd == "--help" || cmd == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cmd == "play") return cqapp::RunPlay(rest);
    if (cmd == "save") return cqapp::RunSave(rest);
    if (cmd == "content") return cqapp::RunContent(rest);
    if (cmd == "pack") return cqapp::RunPack(rest);
    if (cmd == "sim") return cqapp::RunSim(rest);
    if (cmd == "cloud") return cqapp::RunCloud(rest);
    // The full args go on, not rest, or the option itself would be lost: --frames 5 would arrive
    // as 5. This has to stay below the --version and help tests, which start with a dash too.
    if (!cmd.empty() && cmd[0] == '-') return cqapp::RunPlay(args);
    std::fprintf(stderr, "cragmoor: unknown command '%s'\n%s", cmd.c_str(), kUsage);
    return 2;
}
