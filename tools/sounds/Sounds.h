// The game's sound effects and music, each made from a recipe here: every effect and piece that the code
// and the content name has one.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace cqsound {

struct Sound {
    std::string path;      // inside the sound folder: "Sfx/<name>.ogg" or "Music/<name>.ogg"
    std::vector<float> samples;
    int channels = 1;
    bool loops = false;    // music: the end runs into the start
    int rate = kRate;      // samples a second of each channel
};

std::vector<std::string> EffectNames();
std::vector<std::string> MusicNames();  // with their extension, as the scenes name them
Sound MakeEffect(const std::string& name);
Sound MakeMusic(const std::string& name);

}  // namespace cqsound
