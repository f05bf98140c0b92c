/*
 * Encodes sine tones to Ogg Vorbis in memory, decodes them as clips and plays them on channels.
 * The channel test runs once with SDL's dummy driver and once with a driver name that does not
 * exist, and expects the same playing states from both. The device is shared by the whole process
 * and reads its driver from the environment when it opens, so the fixture shuts it down around
 * each run and the first Play opens it anew.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OggWriter.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Console.h"

namespace {

// A tone long enough that no test outlives it on the dummy driver, which plays in real time.
std::string ToneOgg(int channels, float seconds = 20) {
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate) * channels);
    // Samples are interleaved, and the integer division i / channels gives the frame: in stereo,
    // samples 6 and 7 both belong to frame 3, so both sides carry the same tone.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * static_cast<double>(i / channels) / rate));
    return cqsound::EncodeOggVorbis(samples, channels, rate, 0.1f);
}

eng::AudioClipPtr Clip(const std::string& name, int channels = 1) {
    std::string error;
    auto clip = eng::AudioClip::FromOggVorbis(name, ToneOgg(channels), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Collects warning texts while the console is muted; listeners are still called then. The listener
// holds this object's address, so it has to be removed before the object goes away.
struct Warnings {
    Warnings() {
        eng::Console::SetMuted(true);
        token = eng::Console::AddListener([this](const std::string& text, const std::string&, eng::LogType type) {
            if (type == eng::LogType::Warning) lines.push_back(text);
        });
    }
    ~Warnings() {
        eng::Console::RemoveListener(token);
        eng::Console::SetMuted(false);
    }
    int token;
    std::vector<std::string> lines;
};

TEST(AudioClip, DecodesOggVorbisAndRefusesWhatIsNot) {
    for (int channels : {1, 2}) {
        std::string error;
        auto clip = eng::AudioClip::FromOggVorbis("tone", ToneOgg(channels, 1), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Channels(), channels);
        EXPECT_EQ(clip->Rate(), 22050);
        // Frames count once for all channels, so one second is 22050 in stereo too.
        EXPECT_EQ(clip->Frames(), 22050u);
        double energy = 0;
        for (auto s : clip->Samples()) energy += static_cast<double>(s) * s;
        // A sine at half of the 16-bit range peaks near 16384 and has a root mean square near
        // 11585. The bound of 8000 leaves room for lossy coding but fails on silence or
        // noise-level output.
        EXPECT_GT(std::sqrt(energy / clip->Samples().size()), 8000.0);
    }
    std::string whole = ToneOgg(1, 1);
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {{"empty", ""}, {"not a stream", "RIFF....WAVEfmt "}, {"cut after the headers", whole.substr(0, 200)}};
    for (const auto& b : bad) {
        std::string error;
        EXPECT_FALSE(eng::AudioClip::FromOggVorbis("Sfx/Broken.ogg", b.bytes, error)) << b.what;
        // The error has to carry the clip's name, so that a broken asset can be found from the
        // message.
        EXPECT_NE(error.find("Sfx/Broken.ogg"), std::string::npos) << b.what << ": " << error;
    }
}

class AudioChannelTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        eng::AudioDevice::Shutdown();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, because the text getenv points to may change with the setenv below.
        _oldDriver = old ? old : "";
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
    }
    void TearDown() override {
        eng::AudioDevice::Shutdown();
        setenv("SDL_AUDIODRIVER", _oldDriver.c_str(), 1);
    }
    std::string _oldDriver;
};

// The same sequence reads back the same whether the dummy device plays it or there is no device at all.
TEST_P(AudioChannelTest, PlaysPausesResumesAndStopsWithOrWithoutADevice) {
    const bool device = std::string(GetParam()) == "dummy";
    Warnings warnings;
    eng::AudioChannel channel;
    auto clip = Clip("tone");
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying()) << "nothing to play without a clip";
    EXPECT_FALSE(eng::AudioDevice::IsOpen()) << "no device before the first sound";

    channel.SetClip(clip);
    // Volume is limited to 1, so 1.5 reads back as 1.
    channel.SetVolume(1.5f);
    EXPECT_EQ(channel.Volume(), 1.0f);
    channel.Play();
    EXPECT_EQ(eng::AudioDevice::IsOpen(), device);
    EXPECT_EQ(eng::AudioDevice::Failed(), !device);
    // Holds without a device as well: the channel keeps its playing state, so game code that waits
    // for a sound behaves alike.
    EXPECT_TRUE(channel.IsPlaying());
    channel.Pause();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(channel.IsPaused());
    channel.Resume();
    EXPECT_TRUE(channel.IsPlaying());
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
    channel.Resume();
    EXPECT_FALSE(channel.IsPlaying()) << "a stopped channel does not resume";

    eng::AudioChannel other;
    other.SetClip(Clip("stereo", 2));
    other.SetLoop(true);
    other.Play();
    // Unlike Resume, Play starts a stopped channel again, here while another one is sounding.
    channel.Play();
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_TRUE(channel.IsPlaying());
    other.SetClip(clip);
    EXPECT_FALSE(other.IsPlaying()) << "a new clip stops the old one";

    if (device) {
        EXPECT_TRUE(warnings.lines.empty());
    } else {
        // Several Play calls came before this, yet only the first failed opening may warn.
        ASSERT_EQ(warnings.lines.size(), 1u) << "the missing device is reported once";
        EXPECT_NE(warnings.lines[0].find("without sound"), std::string::npos) << warnings.lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioChannelTest, ::testing::Values("dummy", "no_such_driver"));

}  // namespace
