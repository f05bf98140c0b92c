/*
 * Checks that the sounds named in table rows, in scene and template files and in a few code
 * constants have a clip in one of the sound folders, and that the clips lying there decode.
 * CheckSounds makes one Checker over the folders and the report, feeds it the names from those
 * three sources in turn, and ends with the decoding pass. Findings are not returned but added to
 * the caller's ContentReport. JSON that cannot be read or has another shape is passed over, so
 * names in it go unchecked here.
 */
#include "app/SoundCheck.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "game/data/ContentFiles.h"
#include "game/dungeonui/UIDungeonController.h"
#include "game/dungeonui/UIResultPanel.h"
#include "game/frame/GameConstant.h"

namespace cqapp {

namespace fs = std::filesystem;

namespace {

// Table fields that name a sound effect.
struct SoundField {
    const char* table;
    const char* field;
};
constexpr SoundField kTableFields[] = {
    {"CardList", "_openSfx"}, {"CardList", "_closeSfx"}, {"SkillList", "sfx"}, {"SkillList", "targetSfx"},
    {"MonsterTypeList", "deadSfx"}, {"LevelBuffList", "sfx"}, {"BattleBuffList", "sfx"},
};
// Scene component fields that name a piece of music: the music player's three and a world scene's own.
struct MusicField {
    const char* component;
    const char* field;
};
constexpr MusicField kMusicFields[] = {{"BackgroundMusic", "titleMusicName"}, {"BackgroundMusic", "homeMusicName"},
                                       {"BackgroundMusic", "dungeonMusicName"}, {"WorldMusic", "musicName"}};


// Holds references to the folder list and the report, not copies, so both must outlive it.
class Checker {
public:
    Checker(const std::vector<fs::path>& folders, cq::ContentReport& report) : _folders(folders), _report(report) {}

    // Table names carry neither folder nor extension: "coin" is looked up as Sfx/coin.ogg. An
    // empty name means no sound and is not reported.
    void Effect(const std::string& name, const std::string& file, const std::string& row, const std::string& field) {
        if (!name.empty()) Need("Sfx/" + name + ".ogg", "sound effect", name, file, row, field);
    }
    // Unlike Effect, nothing is appended: the name in the scene must already include its
    // extension.
    void Music(const std::string& name, const std::string& file, const std::string& row, const std::string& field) {
        if (!name.empty()) Need("Music/" + name, "music", name, file, row, field);
    }

    // Every clip in the folders decodes.
    void CheckClips() {
        for (const auto& folder : _folders) {
            std::error_code ec;
            // A folder that does not exist is skipped without a finding; names that needed it are
            // reported by Need.
            if (!fs::is_directory(folder, ec)) continue;
            // The error_code forms report a failed open or step through ec instead of throwing;
            // either one ends the walk of this folder, and the next folder still gets its turn.
            for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                if (!it->is_regular_file() || it->path().extension() != ".ogg") continue;
                std::string bytes, error;
                // The report has its own column for the file, so the path and the two characters
                // after it are cut from the decoder's message. This relies on the message starting
                // with the name passed in; substr throws if the text is shorter than the cut.
                if (!eng::AtomicFile::Read(it->path().string(), bytes))
                    _report.Add(it->path().string(), "", "", "cannot be read");
                else if (!eng::AudioClip::FromOggVorbis(it->path().string(), bytes, error))
                    _report.Add(it->path().string(), "", "", error.substr(it->path().string().size() + 2));
            }
        }
    }

private:
    // One folder holding the clip is enough, so a finding is added only after the whole list has
    // been tried.
    void Need(const std::string& path, const char* kind, const std::string& name, const std::string& file,
              const std::string& row, const std::string& field) {
        // With ec, a failed lookup counts as "not in this folder" rather than throwing.
        std::error_code ec;
        for (const auto& folder : _folders)
            if (fs::is_regular_file(folder / path, ec)) return;
        _report.Add(file, row, field, std::string(kind) + " \"" + name + "\" has no clip (" + path + " in the sound archive)");
    }

    const std::vector<fs::path>& _folders;
    cq::ContentReport& _report;
};

// The objects of a scene or template by path, to find where a button's binding goes.
void IndexObjects(const nlohmann::json& object, const std::string& parent, std::map<std::string, const nlohmann::json*>& out) {
    if (!object.is_object()) return;
    // An object without a name takes its parent's path. A root "Canvas" with a child "Play" gives
    // the keys "Canvas" and "Canvas/Play".
    std::string path = parent;
    if (object.contains("name") && object["name"].is_string())
        path = parent.empty() ? object["name"].get<std::string>() : parent + "/" + object["name"].get<std::string>();
    // The map points into the parsed document, which must stay alive and unchanged while the map
    // is used. When two objects share a path, the one visited later is kept.
    out[path] = &object;
    if (object.contains("children") && object["children"].is_array())
        for (const auto& child : object["children"]) IndexObjects(child, path, out);
}

bool HasComponent(const nlohmann::json& object, const char* type) {
    if (!object.contains("components") || !object["components"].is_array()) return false;
    for (const auto& c : object["components"])
        if (c.is_object() && c.value("type", "") == type) return true;
    return false;
}

// Background music names, and the effects that button bindings ask an SfxTrigger to play.
void CheckSceneFile(const fs::path& file, Checker& check) {
    nlohmann::json doc;
    if (!cq::ReadJson(file, doc)) return;  // the scene and template checks report unreadable files
    // A scene has an "objects" array with several roots; a template is itself the single root.
    std::vector<const nlohmann::json*> roots;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
        for (const auto& o : doc["objects"]) roots.push_back(&o);
    else if (doc.is_object())
        roots.push_back(&doc);
    std::map<std::string, const nlohmann::json*> objects;
    for (const auto* r : roots) IndexObjects(*r, "", objects);
    for (const auto& [path, object] : objects) {
        if (!object->contains("components") || !(*object)["components"].is_array()) continue;
        for (const auto& c : (*object)["components"]) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", "");
            for (const auto& m : kMusicFields)
                if (type == m.component && c.contains(m.field) && c[m.field].is_string())
                    check.Music(c[m.field].get<std::string>(), file.string(), path, type + "." + m.field);
            if (!c.contains("onClick") || !c["onClick"].is_array()) continue;
            for (size_t i = 0; i < c["onClick"].size(); ++i) {
                const auto& b = c["onClick"][i];
                if (!b.is_object() || b.value("message", "") != "Play") continue;
                // A binding without a target reference acts on the object that holds the button.
                const nlohmann::json* target = object;
                if (b.contains("target") && b["target"].is_object() && b["target"].contains("ref") &&
                    b["target"]["ref"].is_string()) {
                    // References are matched against the full paths built by IndexObjects. One
                    // that leads nowhere in this file gives null, and the binding is skipped.
                    auto it = objects.find(b["target"]["ref"].get<std::string>());
                    target = it == objects.end() ? nullptr : it->second;
                }
                // Other components may also take a "Play" message, so the argument counts as an
                // effect name only if the target has an SfxTrigger.
                if (target && HasComponent(*target, "SfxTrigger") && b.contains("argument") && b["argument"].is_string())
                    check.Effect(b["argument"].get<std::string>(), file.string(), path,
                                 type + ".onClick[" + std::to_string(i) + "].argument");
            }
        }
    }
}

}  // namespace

// The content's own sound folder comes first; the second is `made` when given, else the "sound"
// folder beside the executable.
std::vector<fs::path> SoundFolders(const fs::path& content, const fs::path& made) {
    std::vector<fs::path> folders{content / "sound"};
    if (!made.empty()) folders.push_back(made);
    else folders.push_back(fs::path(eng::Folders::Executable()) / "sound");
    return folders;
}

void CheckSounds(const fs::path& content, const std::vector<fs::path>& soundFolders, cq::ContentReport& report) {
    Checker check(soundFolders, report);
    for (const auto& f : kTableFields) {
        const fs::path file = content / "tables" / (std::string(f.table) + ".json");
        nlohmann::json rows;
        if (!cq::ReadJson(file, rows) || !rows.is_array()) continue;  // the table check reports these
        for (const auto& row : rows)
            if (row.is_object() && row.contains(f.field) && row[f.field].is_string())
                check.Effect(row[f.field].get<std::string>(), file.string(), row.value("key", ""), f.field);
    }
    for (const char* folder : {"scenes", "ui"})
        for (const auto& file : cq::JsonFilesBelow(content / folder)) CheckSceneFile(file, check);
    // Names fixed in code have no row or file to point at, so the report shows "GameConstant" as
    // the file and this label as the field.
    const struct {
        const char* name;
        std::string_view sfx;
    } code[] = {{"GetItemSfx", cq::GameConstant::GetItemSfx}, {"LoseItemSfx", cq::GameConstant::LoseItemSfx},
                {"CoinSfx", cq::GameConstant::CoinSfx}, {"RecoverSfx", cq::GameConstant::RecoverSfx},
                {"UIDungeonController::kLightOutSfx", cq::UIDungeonController::kLightOutSfx},
                {"UIDungeonController::kLowHPSfx", cq::UIDungeonController::kLowHPSfx},
                {"UIResultPanel::kOpenSfx", cq::UIResultPanel::kOpenSfx}};
    for (const auto& c : code) check.Effect(std::string(c.sfx), "GameConstant", "", c.name);
    // Runs over whole folders rather than the names gathered above, so a clip that nothing names
    // is decoded too.
    check.CheckClips();
}

}  // namespace cqapp
