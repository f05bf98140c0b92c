// Writes the game's sound effects and music as Ogg Vorbis files under a folder:
//   cq_sounds OUT_DIR    ->  OUT_DIR/Sfx/<name>.ogg, OUT_DIR/Music/<name>.ogg
// Files whose bytes are already right are left alone, so the archives are only repacked when a sound
// really changed.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OggWriter.h"
#include "Sounds.h"
#include "Synth.h"

namespace {

// Returns true when the file already holds these bytes or has been replaced, and false when
// writing or renaming fails. A directory that cannot be created throws instead, which main
// catches.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return true;
    }
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temp = path;
    // The new bytes go to a neighbouring file first, so an interrupted write leaves the old sound
    // in place.
    temp += ".part";
    {
        // The block closes the stream before the rename, since some platforms refuse to move an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: cq_sounds OUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        size_t bytes = 0;
        // Counts the bytes of unchanged files too. The first failure throws and ends the run with
        // exit code 1; files written before it stay.
        auto write = [&](const cqsound::Sound& s, float quality) {
            std::string ogg = cqsound::EncodeOggVorbis(s.samples, s.channels, s.rate, quality);
            bytes += ogg.size();
            if (!WriteIfChanged(out / s.path, ogg)) throw std::runtime_error("cannot write " + (out / s.path).string());
        };
        for (const auto& name : cqsound::EffectNames()) write(cqsound::MakeEffect(name), 0.1f);
        for (const auto& name : cqsound::MusicNames()) write(cqsound::MakeMusic(name), 0.0f);
        std::printf("made %zu effects and %zu pieces of music (%zu bytes) in %s\n", cqsound::EffectNames().size(),
                    cqsound::MusicNames().size(), bytes, out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cq_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
