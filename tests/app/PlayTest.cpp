/*
 * Starts the built executable through a shell and judges it by its exit status, its printed text
 * and the files it leaves. Each test that needs files makes its own temporary folder and points
 * the game at it through environment variables, so runs do not share preferences between tests.
 * Pictures are compared pixel for pixel with one stored splash, which both the fixed-frame run and
 * the scripted session must reproduce. The statuses expected are 0 for success, 1 for a session
 * that fails while running and 2 for input that is refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "support/TempDir.h"

namespace {

// The status is the exit code, or -1 when the process could not be started or did not exit
// normally. The output holds standard output and standard error together.
struct Outcome {
    int status;
    std::string output;
};

// Runs the real executable, the way a player or a script does.
Outcome Cragmoor(const std::string& args, const std::string& env = "") {
    // Both strings go into the shell line as they are, so a caller quotes an argument that
    // contains a space. The dummy driver is set after env, and the later assignment wins if env
    // names the same variable.
    std::string cmd = env + " SDL_VIDEODRIVER=dummy " + (cqtest::BinaryDir() / "cragmoor").string() + " " + args + " 2>&1";
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // The pipe is read to its end first, so the game cannot block on a full pipe while this waits
    // for it.
    int st = pclose(p);
    // pclose gives a wait status, not an exit code. A game killed by a signal becomes -1 and so
    // cannot pass for an expected 1 or 2.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The decoder's error text is dropped, so callers check for null before using the picture.
std::shared_ptr<eng::Texture> LoadPng(const std::filesystem::path& path) {
    std::string error;
    return eng::Texture::FromPng(cqtest::ReadFile(path), path.string(), error);
}

TEST(Play, PrintsItsVersion) {
    Outcome r = Cragmoor("--version");
    EXPECT_EQ(r.status, 0);
    // Equality, not a search: any extra line, even on standard error, fails this.
    EXPECT_EQ(r.output, "Cragmoor Quest 1.1.70\n");
}

TEST(Play, HeadlessRunDrawsTheSplash) {
    cqtest::TempDir dir;
    std::string shot = (dir / "s.png").string();
    Outcome r = Cragmoor("play --headless --frames 10 --screenshot " + shot,
                     "CRAGMOOR_CACHE_DIR=" + dir.Path().string() + " CRAGMOOR_CONFIG_DIR=" + dir.Path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto got = LoadPng(shot);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Width(), 540);
    EXPECT_EQ(got->Height(), 960);

    auto reference = cqtest::SourceDir() / "tests/app/reference/splash.png";
    // With the variable set, the picture just drawn replaces the reference before it is loaded, so
    // the comparison below then holds by construction. Look at the new picture before keeping it.
    if (std::getenv("CQ_UPDATE_REFERENCES")) std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    auto want = LoadPng(reference);
    ASSERT_NE(want, nullptr) << "no reference image; run with CQ_UPDATE_REFERENCES=1 to make it";
    EXPECT_TRUE(got->Pixels() == want->Pixels()) << "the splash differs from " << reference;
}

TEST(Play, ScriptedSessionShootsWhatTheFixedClockDraws) {
    cqtest::TempDir dir;
    const std::string env = "CRAGMOOR_CACHE_DIR=" + dir.Path().string() + " CRAGMOOR_CONFIG_DIR=" + dir.Path().string();
    // The steps after the shot check that a tap, a drag, a preference and a back press all run;
    // only the preference leaves something to look at, in preferences.json.
    cqtest::WriteFile(dir / "s.json", R"({"steps": [{"waitFor": "Splash/Title"}, {"wait": 8}, {"shot": "splash"},
                                                    {"tap": "Splash/Title"}, {"drag": {"from": [270, 700], "to": [270, 300]}},
                                                    {"pref": {"key": "Music", "value": 0}}, {"back": true}]})");
    Outcome r = Cragmoor("play --headless --script " + (dir / "s.json").string() + " --shots " + (dir / "shots").string(), env);
    ASSERT_EQ(r.status, 0) << r.output;
    // The tenth frame, as a fixed run of ten frames draws it.
    auto got = LoadPng(dir / "shots/splash.png");
    auto want = LoadPng(cqtest::SourceDir() / "tests/app/reference/splash.png");
    ASSERT_NE(got, nullptr);
    ASSERT_NE(want, nullptr);
    EXPECT_TRUE(got->Pixels() == want->Pixels());
    EXPECT_NE(cqtest::ReadFile(dir / "preferences.json").find("\"Music\": 0"), std::string::npos);

    // A session's interface scale lays the same frame out larger, and is not stored.
    r = Cragmoor("play --headless --ui-scale 130 --script " + (dir / "s.json").string() + " --shots " + (dir / "big").string(), env);
    ASSERT_EQ(r.status, 0) << r.output;
    auto big = LoadPng(dir / "big/splash.png");
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(big->Pixels() == want->Pixels());
    // The first run wrote this file and the Music check above found it filled, so the missing key
    // is not just a missing file.
    EXPECT_EQ(cqtest::ReadFile(dir / "preferences.json").find("UiScale"), std::string::npos);

    // Steps are numbered from 0, so the tap is steps[1]. It fails while the session runs, which
    // gives status 1, and the shot after it must not be taken.
    cqtest::WriteFile(dir / "fails.json", R"({"steps": [{"wait": 2}, {"tap": "Splash/Nothing"}, {"shot": "never"}]})");
    r = Cragmoor("play --headless --script " + (dir / "fails.json").string() + " --shots " + (dir / "shots").string(), env);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("cragmoor play: " + (dir / "fails.json").string() + ": steps[1] (tap): no active object at Splash/Nothing\n"),
              std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "shots/never.png"));

    // A name with a path in it could put the picture outside the shots folder. It is refused as a
    // faulty script, with status 2 rather than the 1 of a failed step.
    cqtest::WriteFile(dir / "bad.json", R"({"steps": [{"wait": 2}, {"shot": "../x"}]})");
    r = Cragmoor("play --headless --script " + (dir / "bad.json").string() + " --shots " + (dir / "shots").string(), env);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find((dir / "bad.json").string() + ": steps[1]: 'shot' takes a plain name"), std::string::npos) << r.output;
}

TEST(Play, RefusedArchivesStopTheGameWithAReason) {
    cqtest::TempDir dir;
    const auto archives = dir / "archives";
    // The damage is done to a copy, so the build's own archives stay whole for the other tests.
    std::filesystem::copy(cqtest::BinaryDir() / "assetbundles", archives);
    for (const auto& entry : std::filesystem::directory_iterator(archives)) {
        const std::string name = entry.path().filename().string();
        // These files keep their bytes, so a refusal can come only from the archives damaged
        // below.
        if (name == "assetbundles" || name.rfind("assetbundles_", 0) == 0) continue;
        std::string bytes = cqtest::ReadFile(entry.path());
        // Flipping one bit keeps the file's size and always changes its content: 0x41 becomes
        // 0x61, for example.
        bytes[bytes.size() / 2] ^= 0x20;
        cqtest::WriteFile(entry.path(), bytes);
    }
    // Long enough for any loading; the refusal ends the session first.
    cqtest::WriteFile(dir / "s.json", R"({"steps": [{"waitFor": "Never", "timeout": 100000}]})");
    Outcome r = Cragmoor("play --headless --script " + (dir / "s.json").string(),
                         "CRAGMOOR_CACHE_DIR=" + dir.Path().string() + " CRAGMOOR_CONFIG_DIR=" + dir.Path().string() +
                             " CRAGMOOR_ASSETS_DIR=" + archives.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("archives could not be loaded ("), std::string::npos) << r.output;
    // A step that times out would also end with status 1, so the absence of its message shows that
    // the refusal ended the session.
    EXPECT_EQ(r.output.find("did not appear"), std::string::npos) << r.output;
}

TEST(Play, TimingsNameTheFirstFrameAndTheTitle) {
    cqtest::TempDir dir;
    Outcome r = Cragmoor("play --headless --frames 90 --timings",
                         "CRAGMOOR_CACHE_DIR=" + dir.Path().string() + " CRAGMOOR_CONFIG_DIR=" + dir.Path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t first = r.output.find("timings: start to first drawn frame ");
    const size_t title = r.output.find("timings: start to interactive title ");
    // Both searches are checked on their own because npos is the largest size_t: with the title
    // line missing, the order check below would still hold.
    EXPECT_NE(first, std::string::npos) << r.output;
    EXPECT_NE(title, std::string::npos) << r.output;
    EXPECT_LT(first, title);
}

TEST(Play, BrokenScenesStopTheStartWithEveryFault) {
    cqtest::TempDir dir;
    // Three faults in two objects: a scene that does not exist, an unknown field and an unknown
    // component type. All must be reported in one start, so the check may not stop at the first.
    cqtest::WriteFile(dir / "scenes/startup.json",
                      R"({"objects": [{"name": "Startup", "components": [{"type": "Startup", "_gameScenes": ["base"], "_splash": 1}]},
                                      {"name": "Oops", "components": [{"type": "NoSuchThing"}]}]})");
    Outcome r = Cragmoor("play --headless --frames 1", "CRAGMOOR_CONTENT_DIR=" + dir.Path().string());
    EXPECT_EQ(r.status, 2);
    std::string file = (dir / "scenes/startup.json").string();
    EXPECT_NE(r.output.find(file + ": object Startup: component Startup: field _gameScenes: no scene named base"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ": object Startup: component Startup: field _splash: unknown field"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ": object Oops: component NoSuchThing: field type: unknown component type"), std::string::npos) << r.output;
}

// --run goes from the title to a floor with no home screen in between; a world the tables do not know
// stops the game with the option named.
TEST(Play, ARunStartsStraightFromTheTitle) {
    cqtest::TempDir dir;
    const std::string env = "CRAGMOOR_CACHE_DIR=" + dir.Path().string() + " CRAGMOOR_CONFIG_DIR=" + dir.Path().string() +
                            " CRAGMOOR_DATA_DIR=" + dir.Path().string();
    // The script has no tap, so reaching Floor rests on --run alone.
    cqtest::WriteFile(dir / "s.json", R"({"steps": [{"waitFor": "Floor", "timeout": 3000}]})");
    Outcome r = Cragmoor("play --headless --run --seed 5 --script " + (dir / "s.json").string(), env);
    EXPECT_EQ(r.status, 0) << r.output;
    r = Cragmoor("play --headless --run --world w9_nowhere --frames 3000", env);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--world: no world has the key 'w9_nowhere'"), std::string::npos) << r.output;
    // Floors count from 0 and this world has just one, so 4 is out of range. The message gives the
    // valid range.
    r = Cragmoor("play --headless --run --world w0_tutorial --floor 4 --frames 3000", env);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--floor: world w0_tutorial has floors 0 to 0"), std::string::npos) << r.output;
}

TEST(Play, CommandLineFaultsAreUsageErrors) {
    // Some values sit just past a limit: scale 131 is refused where the session above runs at 130,
    // and 24:00:00 is one second after the last time of a day. Others are well formed but
    // impossible, such as 30 February, or clash, such as a script with a frame count.
    for (const char* args : {"play --frames many", "play --shots out", "play --script", "play --script s.json --frames 3",
                             "play --ui-scale 84", "play --ui-scale 131", "play --ui-scale 1.1",
                             "play --headless --script /nonexistent/s.json", "play --seed 3", "play --run --floor x",
                             "play --run --seed -1", "play --clock-at 2026-06-01", "play --clock-at '2026-02-30 12:00:00'",
                             "play --clock-at '2026-06-01 24:00:00'",
                             "play --clock-at '2026-06-01 12:00:00' --clock-offset 60"}) {
        Outcome r = Cragmoor(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("cragmoor play: "), std::string::npos) << args << ": " << r.output;
    }
    EXPECT_NE(Cragmoor("play --shots out").output.find("usage: cragmoor play"), std::string::npos);
    EXPECT_EQ(Cragmoor("dance").status, 2);
    // Playing without --headless and with no display to open must end with a hint at that option.
    Outcome r = Cragmoor("play", "SDL_VIDEODRIVER=dummy DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
