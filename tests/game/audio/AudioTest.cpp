/*
 * Plays effects and music in a small game scene, from a packed archive to the audio channels. The
 * archive is packed once by the real tool and shared, while each test opens its own scene and
 * preferences folder, loads the archive and then moves time on in fixed steps. The fixture changes
 * the driver variable, the audio device and the console for the whole process, so it must undo
 * this after every test. Each test runs twice, with SDL's dummy driver and with a driver name that
 * does not exist, because the game must behave alike without sound.
 */
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OggWriter.h"
#include "support/RunWorld.h"
#include "support/TempDir.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Console.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFields.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/SfxManager.h"
#include "game/frame/GameManager.h"

namespace {

// Seconds per step. The scene's fades last one second, so each takes about ten steps.
constexpr float kDt = 0.1f;

// Twenty seconds of a tone: long enough that no clip ends while a test runs on the dummy driver.
std::string Tone(float hz) {
    const int rate = 8000;
    std::vector<float> samples(20 * rate);
    // The phase is computed in double from the sample index and not added up, so it does not drift
    // over the 160000 samples.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * hz * static_cast<double>(i) / rate));
    return cqsound::EncodeOggVorbis(samples, 1, rate, 0.0f);
}

// A sound archive of three effects, a clip that is no Ogg stream, and three pieces; packed once.
class Archives {
public:
    // A constructor cannot use the fatal checks of the test framework, so the result is only
    // stored in packed, and SetUp checks it for each test.
    Archives() {
        const auto sound = _dir / "content/sound";
        for (auto [name, hz] : {std::pair{"A", 440.0f}, {"B", 550.0f}, {"C", 660.0f}})
            cqtest::WriteFile(sound / "Sfx" / (std::string(name) + ".ogg"), Tone(hz));
        // The pack tool does not decode clips, so this file gets into the archive and fails only
        // when the game loads it.
        cqtest::WriteFile(sound / "Sfx/Broken.ogg", "this is not a sound");
        std::filesystem::create_directories(sound / "Music");
        cqtest::WriteFile(sound / "Music/Home.ogg", Tone(220));
        cqtest::WriteFile(sound / "Music/Dungeon.ogg", Tone(196));
        cqtest::WriteFile(sound / "Music/World.ogg", Tone(247));
        const std::string cmd = std::string(CQ_BINARY_DIR) + "/cragmoor pack --content " + (_dir / "content").string() +
                                " --out " + Out().string() + " >/dev/null 2>&1";
        packed = std::system(cmd.c_str()) == 0;
    }
    std::filesystem::path Out() const { return _dir / "assetbundles"; }
    bool packed = false;

private:
    // The sole instance is static, so this folder stays in place for all tests of the process.
    cqtest::TempDir _dir;
};

const Archives& Packed() {
    // Built at the first call, so the tones are encoded and packed once however many tests run.
    static Archives archives;
    return archives;
}

nlohmann::json AudioScene() {
    // Two effect channels are the fewest that can show which one a third sound takes over. Both
    // fades are straight lines of one second, which keeps the expected volumes easy to work out.
    // The button has no other target named, so its message goes to the trigger on the same object.
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Events", "components": [{"type": "GameEventDispatcher"}]},
      {"name": "Assets", "components": [{"type": "AssetBundles"}]},
      {"name": "Audio", "components": [
        {"type": "SfxManager", "_sfx": [{"volume": 1}, {"volume": 0.8}]},
        {"type": "BackgroundMusic", "homeMusicName": "Home.ogg", "dungeonMusicName": "Dungeon.ogg",
         "fadeoutTime": [[0, 1], [1, 0]], "fadeinTime": [[0, 0], [1, 1]]}]},
      {"name": "GameManager", "components": [{"type": "GameManager", "_bgm": {"ref": "Audio"}}]},
      {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "SfxTrigger"},
        {"type": "Button", "onClick": [{"message": "Play", "argument": "B"}]}]}
    ]})");
}

// The audio objects over a real sound archive, with the dummy driver or with no driver at all.
class AudioWorld : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(Packed().packed);
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        _oldDriver = old ? old : "";
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        // SDL reads the driver variable when audio is opened, so a device left open by an earlier
        // test has to be closed for the new value to count.
        eng::AudioDevice::Shutdown();
        // Some tests cause errors on purpose; muting keeps them off the console, while the
        // listener below still receives them.
        eng::Console::SetMuted(true);
        _token = eng::Console::AddListener([this](const std::string& text, const std::string&, eng::LogType type) {
            if (type != eng::LogType::Log) problems.push_back(text);
        });
        Open();
    }
    void TearDown() override {
        // The world closes first, while the device its sources use is still there and the listener
        // can still hear complaints.
        cqtest::CloseRunWorld();
        eng::Console::RemoveListener(_token);
        eng::Console::SetMuted(false);
        eng::AudioDevice::Shutdown();
        setenv("SDL_AUDIODRIVER", _oldDriver.c_str(), 1);
    }
    // The order matters: folders before anything is read, component types before the scene that
    // names them, and the scene before the archives, since the object that holds them is part of
    // it. Reopen calls this again with the same run folder, which is how the preferences survive.
    void Open() {
        cqtest::PointFolders(_run.Path(), Packed().Out());
        cq::RegisterFrameComponents();
        cq::RegisterAssetComponents();
        cq::RegisterAudioComponents();
        eng::RegisterUiComponents();
        ASSERT_TRUE(cqtest::OpenBaseScene("audio", AudioScene(), kDt).empty());
        ASSERT_TRUE(cqtest::LoadArchives({"sound"}, kDt, 300).empty());
    }
    // A restart: every object goes, the preferences are read again from their file.
    void Reopen() {
        cqtest::CloseRunWorld();
        Open();
    }

    // These look the object up on each call, because Reopen replaces all of them and a kept
    // reference would dangle.
    cq::SfxManager& Sfx() { return *cq::SfxManager::Instance(); }
    cq::GameManager& Game() { return *cq::GameManager::Instance(); }
    cq::BackgroundMusic& Music() { return *dynamic_cast<cq::BackgroundMusic*>(Game().Music()); }
    std::set<std::string> Sounding() {
        std::set<std::string> names;
        for (const auto& i : Sfx().AudioSourceInstances())
            if (i.source->IsPlaying()) names.insert(i.source->Clip()->Name());
        return names;
    }
    void StepUntilSettled() {
        // 100 steps are ten seconds of game time, well above the two seconds of a fade-out and a
        // fade-in.
        ASSERT_TRUE(cqtest::StepUntil([this] { return !Music().IsChanging(); }, kDt, 100));
    }

    std::vector<std::string> problems;

private:
    cqtest::TempDir _run;
    std::string _oldDriver;
    int _token = 0;
};

TEST_P(AudioWorld, ANewEffectTakesTheChannelUsedLongestAgo) {
    Sfx().Play("A", true);
    // The second argument is false for an interface sound, which goes on through a global pause,
    // and true for a sound that stops with the game.
    Sfx().Play("B", false);
    Sfx().Play("C", true);
    EXPECT_EQ(Sounding(), (std::set<std::string>{"Assets/Sound/Sfx/B.ogg", "Assets/Sound/Sfx/C.ogg"}));
    // The list is kept in order of use, oldest first. A and B fill the two channels, then C takes
    // A's and moves to the back, which leaves B at the front.
    const auto& order = Sfx().AudioSourceInstances();
    EXPECT_EQ(order.back().source->Clip()->Name(), "Assets/Sound/Sfx/C.ogg");
    EXPECT_TRUE(order.front().source->IgnorePause()) << "an interface sound plays through a global pause";
    EXPECT_FALSE(order.back().source->IgnorePause());
    // A lost its channel but not its place in the cache.
    EXPECT_EQ(Sfx().AudioCache().size(), 3u);
    // The one result that depends on the driver; everything above holds without a device as well.
    EXPECT_EQ(eng::AudioDevice::Failed(), std::string(GetParam()) != "dummy");
}

TEST_P(AudioWorld, UnknownEffectsAreLookedUpAgainAndBrokenOnesReportedOnce) {
    // The second round shows the difference in caching: a missing name is searched again, while a
    // broken clip is already known.
    for (int i = 0; i < 2; ++i) {
        Sfx().Play("Nope", true);
        Sfx().Play("Broken", true);
        Sfx().Play("", true);
    }
    EXPECT_TRUE(Sounding().empty());
    EXPECT_EQ(Sfx().AudioCache().count("Nope"), 0u) << "a name not found is not kept";
    // A broken clip is kept as a null entry. Without it, each Play would decode the file and
    // report it again.
    ASSERT_EQ(Sfx().AudioCache().count("Broken"), 1u);
    EXPECT_EQ(Sfx().AudioCache().at("Broken"), nullptr);
    int broken = 0;
    for (const auto& p : problems) broken += p.find("Broken") != std::string::npos;
    EXPECT_EQ(broken, 1) << "the broken clip is reported once, with its name";
}

TEST_P(AudioWorld, SoundSwitchOffLoadsNothingAndLeavesTheMusicAlone) {
    Music().PlayHomeMusic();
    StepUntilSettled();
    Game().SetSoundOn(false);
    Sfx().Play("A", true);
    EXPECT_TRUE(Sfx().AudioCache().empty());
    // No clip was even assigned to a channel, so the switch acts before the lookup and not just on
    // the volume.
    for (const auto& i : Sfx().AudioSourceInstances()) EXPECT_EQ(i.source->Clip(), nullptr);
    EXPECT_TRUE(Music().AudioSource().IsPlaying());
    // The default of -1 tells a stored 0 from a switch that was never saved.
    EXPECT_EQ(eng::Preferences::GetInt("Sound", -1), 0);
    Game().SetSoundOn(true);
    Sfx().Play("A", true);
    EXPECT_EQ(Sounding().size(), 1u);
}

TEST_P(AudioWorld, ANewPieceFadesOutFromTheVolumeTheFadeInReached) {
    auto& channel = Music().AudioSource();
    Music().PlayHomeMusic();
    // Three steps are 0.3 of the one-second fade-in; the limits below leave room for where the
    // fade begins to count.
    cqtest::Step(kDt, 3);
    const float reached = channel.Volume();
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.6f) << "still fading in";
    Music().PlayDungeonMusic();
    // Starting the new piece already applies one step of the fade-out, without a Step in between.
    // The curve is at 0.9 after 0.1 seconds and is scaled by the volume reached, so 0.3 would
    // become 0.27. Starting from full volume would make the music jump up to 0.9.
    EXPECT_NEAR(channel.Volume(), reached * 0.9f, 1e-4) << "the fade-out starts from where the fade-in was";
    EXPECT_EQ(channel.Clip()->Name(), "Assets/Sound/Music/Home.ogg");
    for (float last = channel.Volume(); channel.Clip()->Name() == "Assets/Sound/Music/Home.ogg";
         last = channel.Volume()) {
        ASSERT_LE(channel.Volume(), last);
        cqtest::Step(kDt, 1);
    }
    EXPECT_EQ(channel.Clip()->Name(), "Assets/Sound/Music/Dungeon.ogg");
    StepUntilSettled();
    EXPECT_EQ(channel.Volume(), 1.0f);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_TRUE(channel.Loop());
}

TEST_P(AudioWorld, MusicSwitchPausesAtOnceStartsNewPiecesPausedAndSurvivesARestart) {
    // A pointer and not a reference, since it has to be set again after the restart below.
    auto* channel = &Music().AudioSource();
    Music().PlayDungeonMusic();
    StepUntilSettled();
    Game().SetMusicOn(false);
    // Checked without a step: the switch does not wait for a fade.
    EXPECT_TRUE(channel->IsPaused());
    Music().PlayHomeMusic();
    // The change of piece runs to its end although the channel is paused; otherwise the old piece
    // would be back when the music is switched on.
    StepUntilSettled();
    EXPECT_EQ(channel->Clip()->Name(), "Assets/Sound/Music/Home.ogg");
    EXPECT_TRUE(channel->IsPaused()) << "a piece started while the music is off waits, paused";

    Reopen();
    channel = &Music().AudioSource();
    EXPECT_FALSE(Game().IsMusicOn()) << "the switch is kept in the preferences";
    EXPECT_TRUE(Game().IsSoundOn());
    Music().PlayHomeMusic();
    StepUntilSettled();
    EXPECT_TRUE(channel->IsPaused());
    Game().SetMusicOn(true);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_EQ(eng::Preferences::GetInt("Music", -1), 1);
}

// The run starts the plain dungeon piece; the world's scene, coming in while the home piece still fades
// out, takes over before the plain piece is heard, and the next floor's scene leaves its piece alone.
TEST_P(AudioWorld, AWorldPieceTakesOverAndGoesOnFromFloorToFloor) {
    auto& channel = Music().AudioSource();
    Music().PlayHomeMusic();
    StepUntilSettled();
    Music().PlayDungeonMusic();
    // Two steps are 0.2 seconds into the home piece's fade-out, so the dungeon piece is chosen but
    // not yet on the channel.
    cqtest::Step(kDt, 2);
    Music().PlayWorldMusic("World.ogg");
    // The clip is checked before every step, so the dungeon piece may not appear even briefly
    // between the other two.
    while (Music().IsChanging()) {
        ASSERT_NE(channel.Clip()->Name(), "Assets/Sound/Music/Dungeon.ogg");
        cqtest::Step(kDt, 1);
    }
    EXPECT_EQ(channel.Clip()->Name(), "Assets/Sound/Music/World.ogg");
    // The name of the piece already running, and then no name at all: neither may restart the
    // music or touch its volume.
    Music().PlayWorldMusic("World.ogg");
    Music().PlayWorldMusic("");
    EXPECT_FALSE(Music().IsChanging()) << "the same world's next floor keeps its piece going";
    EXPECT_EQ(channel.Volume(), 1.0f);
    Music().PlayHomeMusic();
    StepUntilSettled();
    // The same name as before, but the home piece has played since, so the comparison must be with
    // the current piece and not with the last world piece asked for.
    Music().PlayWorldMusic("World.ogg");
    EXPECT_TRUE(Music().IsChanging()) << "back from home, the world's piece comes in again";
}

TEST_P(AudioWorld, AButtonPlaysItsInterfaceSoundThroughItsTrigger) {
    eng::GameObject* ok = eng::SceneManager::GetSceneByName("audio")->FindRoot("Ok");
    ASSERT_NE(ok, nullptr);
    // The click goes from the button's message to the trigger and on to the effect manager within
    // this call, so the sound is there without a step.
    ok->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(Sounding(), (std::set<std::string>{"Assets/Sound/Sfx/B.ogg"}));
    EXPECT_TRUE(Sfx().AudioSourceInstances().back().source->IgnorePause());
}

// SDL's dummy driver opens a device that makes no sound. The second name matches no driver, so
// opening fails and the same tests run on the path without a device.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioWorld, ::testing::Values("dummy", "no_such_driver"));

}  // namespace
