// The sound part of the content check: every sound effect and piece of music that the tables, the scenes,
// the interface templates and the code name must have a clip in one of the sound folders (authored ones in
// content/sound, synthesised ones made by the build), and every clip there must decode.
#pragma once

#include <filesystem>
#include <vector>

#include "game/data/ContentReport.h"

namespace cqapp {

// The folders whose Sfx/ and Music/ the "sound" archive is packed from: content/sound, and `made` (the
// build's synthesised sounds) or, when none is given, the sound folder beside this executable.
std::vector<std::filesystem::path> SoundFolders(const std::filesystem::path& content, const std::filesystem::path& made);

void CheckSounds(const std::filesystem::path& content, const std::vector<std::filesystem::path>& soundFolders,
                 cq::ContentReport& report);

}  // namespace cqapp
