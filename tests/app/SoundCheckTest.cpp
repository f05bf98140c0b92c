/*
 * Builds a throwaway content tree and a second folder of generated clips, runs the sound check
 * over both, and compares the whole fault report with a fixed list. The tables, the scene and the
 * clips are planted so that good names sit beside bad ones, which means a missed fault and a false
 * one both fail the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OggWriter.h"
#include "app/SoundCheck.h"
#include "support/TempDir.h"

namespace {

// Flattens the report to text in the order the faults were added, so comparing two vectors also
// pins their order.
std::vector<std::string> Lines(const cq::ContentReport& report) {
    std::vector<std::string> lines;
    for (const auto& f : report.Faults()) lines.push_back(f.Line());
    return lines;
}

// Every place that names a sound is held to a clip: table fields, scene music, button bindings to an
// SfxTrigger; clips that do not decode are faults too.
TEST(SoundCheck, NamesWithoutAClipAreFaultsWithFileRowAndField) {
    cqtest::TempDir dir;
    const auto content = dir / "content";
    const auto made = dir / "made";
    // The good name in the first row must stay silent, and so must the empty sfx of the skill row
    // below: an empty name asks for no clip.
    cqtest::WriteFile(content / "tables/MonsterTypeList.json",
                      R"([{"key": "mt_a", "deadSfx": "Known"}, {"key": "mt_b", "deadSfx": "Unknown"}])");
    cqtest::WriteFile(content / "tables/SkillList.json", R"([{"key": "sk_a", "sfx": "", "targetSfx": "Gone"}])");
    // The second button targets Ui/Ok, yet its fault is expected under Ui/Other, the object that
    // holds the button.
    cqtest::WriteFile(content / "scenes/s.json", R"({"objects": [
      {"name": "Audio", "components": [{"type": "BackgroundMusic", "titleMusicName": "Title.ogg", "homeMusicName": "Lost.ogg"}]},
      {"name": "Level", "components": [{"type": "WorldMusic", "musicName": "Music_nowhere.ogg"}]},
      {"name": "Ui", "children": [
        {"name": "Ok", "components": [{"type": "SfxTrigger"},
          {"type": "Button", "onClick": [{"message": "Play", "argument": "Known"}, {"message": "Play", "argument": "Nope"}]}]},
        {"name": "Other", "components": [
          {"type": "Button", "onClick": [{"target": {"ref": "Ui/Ok"}, "message": "Play", "argument": "Missing"}]}]}]}]})");
    std::vector<float> tone(4000, 0.3f);
    const std::string ogg = cqsound::EncodeOggVorbis(tone, 1, 8000, 0.0f);
    // Known is the only one of these the tables and scene name. It lies under made while Title.ogg
    // lies under content, so both roots must be searched.
    for (const char* name : {"Known", "Coins", "ButtonPress", "GetItem", "LoseItem", "Whoosh", "Gasp", "Chime"})
        cqtest::WriteFile(made / "Sfx" / (std::string(name) + ".ogg"), ogg);
    cqtest::WriteFile(content / "sound/Music/Title.ogg", ogg);
    cqtest::WriteFile(content / "sound/Sfx/Broken.ogg", "not a sound");

    cq::ContentReport report;
    cqapp::CheckSounds(content, cqapp::SoundFolders(content, made), report);
    const std::string tables = (content / "tables").string();
    const std::string scene = (content / "scenes/s.json").string();
    // Effect names gain the extension (Gone becomes Sfx/Gone.ogg), while music names already carry
    // it. Indexes count from zero: Known is onClick[0] and passes, Nope is onClick[1].
    std::vector<std::string> expected = {
        tables + "/SkillList.json: row sk_a: field targetSfx: sound effect \"Gone\" has no clip (Sfx/Gone.ogg in the sound archive)",
        tables + "/MonsterTypeList.json: row mt_b: field deadSfx: sound effect \"Unknown\" has no clip (Sfx/Unknown.ogg in the sound archive)",
        scene + ": row Audio: field BackgroundMusic.homeMusicName: music \"Lost.ogg\" has no clip (Music/Lost.ogg in the sound archive)",
        scene + ": row Level: field WorldMusic.musicName: music \"Music_nowhere.ogg\" has no clip (Music/Music_nowhere.ogg in the sound archive)",
        scene + ": row Ui/Ok: field Button.onClick[1].argument: sound effect \"Nope\" has no clip (Sfx/Nope.ogg in the sound archive)",
        scene + ": row Ui/Other: field Button.onClick[0].argument: sound effect \"Missing\" has no clip (Sfx/Missing.ogg in the sound archive)",
        (content / "sound/Sfx/Broken.ogg").string() + ": not an Ogg Vorbis stream",
    };
    EXPECT_EQ(Lines(report), expected);
}

}  // namespace
