// The sounds the build made and packed: each decodes and is heard, and each piece of music runs from its
// end into its start without a jump.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Sounds.h"
#include "engine/archive/Zip.h"
#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"

namespace {

std::vector<eng::AudioClipPtr> PackedClips(const std::string& folder) {
    auto bytes = std::make_shared<const std::string>(cqtest::ReadFile(cqtest::BinaryDir() / "assetbundles/sound"));
    std::string error;
    auto zip = eng::ZipReader::Open(bytes, "sound", error);
    EXPECT_TRUE(zip) << error;
    std::vector<eng::AudioClipPtr> clips;
    if (!zip) return clips;
    for (const auto& entry : zip->Entries()) {
        if (entry.rfind("Assets/Sound/" + folder + "/", 0) != 0) continue;
        auto data = zip->Read(entry, error);
        auto clip = data ? eng::AudioClip::FromOggVorbis(entry, *data, error) : nullptr;
        EXPECT_TRUE(clip) << error;
        if (clip) clips.push_back(clip);
    }
    return clips;
}

double Rms(const eng::AudioClip& clip) {
    double sum = 0;
    for (auto s : clip.Samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.Samples().size())) / 32768.0;
}

TEST(SoundArchive, EveryEffectIsAShortAudibleSound) {
    auto clips = PackedClips("Sfx");
    EXPECT_EQ(clips.size(), cqsound::EffectNames().size());
    for (const auto& clip : clips) {
        EXPECT_GT(Rms(*clip), 0.02) << clip->Name() << " is (nearly) silent";
        EXPECT_LT(clip->Seconds(), 2.0) << clip->Name();
        EXPECT_GT(clip->Seconds(), 0.03) << clip->Name();
    }
}

TEST(SoundArchive, MusicLoopsWithoutAJumpAtTheSeam) {
    auto clips = PackedClips("Music");
    EXPECT_EQ(clips.size(), cqsound::MusicNames().size());
    for (const auto& clip : clips) {
        EXPECT_GT(Rms(*clip), 0.05) << clip->Name();
        EXPECT_GT(clip->Seconds(), 10.0) << clip->Name();
        const auto& s = clip->Samples();
        const int ch = clip->Channels();
        const size_t frames = clip->Frames();
        for (int c = 0; c < ch; ++c) {
            // The step from the last sample to the first, against the steps inside the piece: a click at the
            // seam would be far above nearly all of them.
            std::vector<int> steps;
            for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * ch + c] - s[(i - 1) * ch + c]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int usual = steps[steps.size() * 99 / 100];
            const int seam = std::abs(s[c] - s[(frames - 1) * ch + c]);
            EXPECT_LE(seam, usual) << clip->Name() << " channel " << c;
            // The piece really starts sounding at once: no fade to silence at the loop point.
            double edge = 0;
            for (size_t i = 0; i < 2205; ++i) edge += std::abs(s[i * ch + c]) + std::abs(s[(frames - 1 - i) * ch + c]);
            EXPECT_GT(edge / 4410 / 32768.0, 0.005) << clip->Name() << " fades out at the seam";
        }
    }
}

}  // namespace
