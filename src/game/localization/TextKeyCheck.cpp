/*
 * Collects uses of text keys and compares them with the language tables, adding what it finds to
 * the caller's report. ReadTables, ReadTemplates and AddCodeKeys put uses into _uses through Add,
 * while ReadTexts fills _texts and _missingTables. ReadContent runs all four for a content folder
 * but does not compare anything. Check does that, so it has to be called after the uses and the
 * texts are read; without texts, every use would be reported as lacking English.
 */
#include "game/localization/TextKeyCheck.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "game/data/ContentFiles.h"
#include "game/localization/CodeTextKeys.h"
#include "game/localization/L10n.h"
#include "game/localization/LocalizationTable.h"

namespace cq {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fields of each table that hold a text key (a string, or a list of them); an empty string is "no text".
const std::map<std::string, std::vector<std::string>>& TextFields() {
    // The names on the left are matched with the table file's name without its extension, so
    // CardList applies to CardList.json. A table not listed is still searched for values that
    // start with "ids_".
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"ArtifactList", {"name", "title", "story"}},
        {"ArtifactSetList", {"name"}},
        {"BattleBuffList", {"buffname"}},
        {"CardList", {"_title", "_desc", "_dialogDesc", "_succDialogDesc", "_failDialogDesc", "_succActionDialogDescs",
                      "_failActionDialogDescs"}},
        {"EquipmentList", {"name"}},
        {"HeroList", {"name", "desc", "story", "skillName"}},
        {"InventoryItemList", {"name", "desc"}},
        {"LevelBuffList", {"buffname"}},
        {"RecipeList", {"upgradeDesc"}},
        {"ShardList", {"name"}},
        {"SkillList", {"text", "targetText"}},
        {"SuitList", {"name"}},
        {"TaskList", {"questName", "questDes", "targetIds"}},
    };
    return fields;
}

// A string field of an object, "" when absent or of another kind (the template check reports those).
std::string StringField(const json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsTextKey(const std::string& s) { return s.rfind("ids_", 0) == 0; }

const char* LanguageName(const std::string& code) {
    if (code == "chs") return "Simplified Chinese";
    if (code == "cht") return "Traditional Chinese";
    if (code == "de") return "German";
    if (code == "fr") return "French";
    return "English";
}

bool ReadFile(const fs::path& path, std::string& text) { return eng::AtomicFile::Read(path.string(), text); }

// The placeholders of a text ("{0}", "{1:00}" count as 0 and 1), sorted and without repeats.
std::set<int> Placeholders(const std::string& text) {
    std::set<int> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // A doubled brace is an escaped one, not a placeholder. Both are skipped, so "{{0}}"
        // yields nothing.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // For "{1:00}" the digit gives 1 and the colon ends the number, so 1 is counted. Reading
        // stops once the value reaches 1000, which keeps it from overflowing: "{12345}" stops at
        // 1234 with a digit still ahead and is not counted.
        int n = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n < 1000) n = n * 10 + (text[j++] - '0');
        // At least one digit is required, so "{}" and "{name}" are not counted.
        if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':' || text[j] == ',')) found.insert(n);
    }
    return found;
}

std::string PlaceholderList(const std::set<int>& p) {
    if (p.empty()) return "none";
    std::string s;
    // The set {0, 2} is written as "{0}, {2}".
    for (int n : p) s += (s.empty() ? "{" : ", {") + std::to_string(n) + "}";
    return s;
}

}  // namespace

void TextKeyCheck::Add(Use use) {
    // Empty keys are dropped here, so callers can pass a field that is absent or blank without
    // testing it.
    if (!use.key.empty()) _uses.push_back(std::move(use));
}

void TextKeyCheck::ReadContent(const fs::path& dir) {
    ReadTables(dir / "tables");
    std::error_code ec;
    std::vector<fs::path> folders;
    // With the error code, a folder that can not be opened gives no entries instead of throwing.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec) && name != "tables" && name != "texts" && name != "authoring" && name.front() != '.')
            folders.push_back(e.path());
    }
    // The directory order is unspecified. Sorting keeps the report in a steady order, and also the
    // first use of each key, which Check names for missing translations.
    std::sort(folders.begin(), folders.end());
    for (const auto& f : folders) ReadTemplates(f);
    AddCodeKeys();
    ReadTexts(dir / "texts");
}

void TextKeyCheck::ReadTables(const fs::path& folder) {
    for (const auto& f : JsonFiles(folder)) ReadTable(f);
}

void TextKeyCheck::ReadTable(const fs::path& file) {
    json rows;
    // A table that does not read is reported by the table check itself.
    if (!ReadJson(file, rows) || !rows.is_array()) return;
    const std::string table = file.stem().string();
    const auto declared = TextFields().find(table);
    const std::string name = file.string();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        if (!row.is_object()) continue;
        std::string rowName = StringField(row, "key");
        // Rows without a key are named by their position counted from zero, so "#3" is the fourth
        // row.
        if (rowName.empty()) rowName = "#" + std::to_string(i);
        std::set<std::string> textFields;
        if (declared != TextFields().end()) textFields.insert(declared->second.begin(), declared->second.end());
        // Declared fields count whatever they hold; elsewhere only what looks like a key.
        std::function<void(const json&, const std::string&, bool)> visit = [&](const json& v, const std::string& field,
                                                                              bool isText) {
            if (v.is_string()) {
                const std::string s = v.get<std::string>();
                // Blank declared fields get this far too, but Add drops them.
                if (isText || IsTextKey(s)) Add({name, rowName, field, s});
            } else if (v.is_array()) {
                // Entries of a declared list stay texts and get their position in the field name,
                // as in "_succActionDialogDescs[0]".
                for (std::size_t k = 0; k < v.size(); ++k) visit(v[k], field + "[" + std::to_string(k) + "]", isText);
            } else if (v.is_object()) {
                // Inside an object the declaration no longer applies, so its strings count only if
                // they look like keys. The field name grows with a dot, as in "field.inner".
                for (const auto& [k, x] : v.items()) visit(x, field + "." + k, false);
            }
        };
        // The row's own "key" names the row and is not searched.
        for (const auto& [field, value] : row.items())
            if (field != "key") visit(value, field, textFields.count(field) > 0);
    }
}

void TextKeyCheck::ReadTemplates(const fs::path& folder) {
    for (const auto& file : JsonFilesBelow(folder)) {
        json data;
        if (!ReadJson(file, data)) continue;  // the template check reports it
        const std::string name = file.string();
        // A scene lists its root objects under "objects"; a template is one root object. Walked without
        // recursion (nesting depth is the template check's business), in document order.
        std::vector<std::pair<const json*, std::string>> stack;
        // Looking up "objects" before testing for an object is fine, since find on another kind of
        // JSON value returns end().
        if (auto roots = data.find("objects"); data.is_object() && roots != data.end() && roots->is_array()) {
            // Pushed in reverse because the stack gives back the last entry first; the first root
            // is thus visited first.
            for (auto r = roots->rbegin(); r != roots->rend(); ++r) stack.push_back({&*r, ""});
        } else {
            stack.push_back({&data, ""});
        }
        while (!stack.empty()) {
            // Copied out before pop_back, which destroys the entry. The node pointers lead into
            // data, which is not changed during the walk.
            auto [node, parent] = stack.back();
            stack.pop_back();
            if (!node->is_object()) continue;
            const std::string own = StringField(*node, "name");
            // Nested names are joined with slashes, so Title below Panel below Root is reported as
            // "Root/Panel/Title".
            const std::string path = parent.empty() ? own : parent + "/" + own;
            if (auto comps = node->find("components"); comps != node->end() && comps->is_array()) {
                // Found in a pass of its own, because the Text may stand after the UGUIL10nComp in
                // the list.
                bool hasText = false;
                for (const auto& c : *comps)
                    if (c.is_object() && StringField(c, "type") == "Text") hasText = true;
                for (const auto& c : *comps) {
                    if (!c.is_object()) continue;
                    const std::string type = StringField(c, "type");
                    if (type == "UGUIL10nComp") {
                        if (!hasText) _report.Add(name, path, type, "the object has no Text for the localized label");
                        // The key is added even when the object has no Text, so both faults can be
                        // reported; a missing _key reads as empty and Add drops it.
                        Add({name, path, type + "._key", StringField(c, "_key")});
                    }
                    // Other components name keys too (a list's row text, ...); those look like keys.
                    for (const auto& [field, value] : c.items())
                        if (field != "_key" && value.is_string() && IsTextKey(value.get<std::string>()))
                            Add({name, path, type + "." + field, value.get<std::string>()});
                }
            }
            // Children are pushed in reverse like the roots, and go on top of the stack, so a
            // whole subtree is finished before the next sibling.
            if (auto children = node->find("children"); children != node->end() && children->is_array())
                for (auto c = children->rbegin(); c != children->rend(); ++c) stack.push_back({&*c, path});
        }
    }
}

void TextKeyCheck::AddCodeKeys() {
    // The name takes the place of the row, and the field stays empty.
    for (const auto& k : CodeTextKeys()) Add({k.file, k.name, "", k.key});
}

void TextKeyCheck::ReadTexts(const fs::path& folder) {
    // Kept for Check, which names the language files in its faults without reading them again.
    _textsFolder = folder.string();
    for (const auto& lang : L10n::Languages()) {
        const fs::path file = folder / (lang + ".json");
        std::string text;
        if (!ReadFile(file, text)) {
            // Only a missing English table is reported at once. The other languages are remembered
            // in _missingTables and reported by Check.
            if (lang == L10n::kDefaultLanguage) _report.Add(file.string(), "", "", "the English texts can not be read");
            _missingTables.insert(lang);
            continue;
        }
        std::vector<LocalizationTable::Fault> faults;
        auto table = LocalizationTable::Parse(text, file.string(), faults);
        for (const auto& f : faults) _report.Add(file.string(), f.key, "", f.what);
        // The entry is made even when parsing fails, so Check then finds an empty table and
        // reports each key in use that has an English text.
        auto& texts = _texts[lang];
        if (table)
            for (const auto& p : table->Content()) texts.emplace(p.key, p.text);
    }
}

void TextKeyCheck::Check() {
    // The reference stays valid while _texts[lang] below may add entries, because std::map does
    // not move its elements.
    const auto& english = _texts[L10n::kDefaultLanguage];
    // Each key in use, with the first place that uses it.
    std::map<std::string, const Use*> used;
    for (const auto& u : _uses) {
        // emplace ignores a key already there, which is what keeps the first use. The pointers
        // lead into _uses, so nothing may be added to it while Check runs.
        used.emplace(u.key, &u);
        // Reported for each use, not once per key, so that every place needing a correction is
        // named.
        if (!english.count(u.key))
            _report.Add(u.file, u.row, u.field, "the text key " + u.key + " has no English text");
    }
    for (const auto& lang : L10n::Languages()) {
        if (lang == L10n::kDefaultLanguage) continue;
        const std::string file = (fs::path(_textsFolder) / (lang + ".json")).string();
        const auto& texts = _texts[lang];
        for (const auto& [key, text] : texts) {
            auto en = english.find(key);
            // A translation whose key has no English text has nothing to be compared with; if the
            // key is in use, the loop above has reported it.
            if (en == english.end()) continue;
            const auto want = Placeholders(en->second);
            const auto got = Placeholders(text);
            // Sets are compared, so a translation may reorder or repeat placeholders. English "{0}
            // of {1}" against a text with only "{0}" is a fault that lists {0} and then {0}, {1}.
            if (want != got)
                _report.Add(file, key, "", "the placeholders " + PlaceholderList(got) + " differ from the English " +
                                               PlaceholderList(want));
        }
    }
    // Every language ships complete: a label without its text would show the key.
    for (const auto& lang : L10n::Languages()) {
        if (lang == L10n::kDefaultLanguage) continue;
        const std::string file = (fs::path(_textsFolder) / (lang + ".json")).string();
        // One fault stands for the whole file here, instead of one for each key in use.
        if (_missingTables.count(lang)) {
            _report.Add(file, "", "", std::string("the ") + LanguageName(lang) + " texts can not be read: every key in use needs one");
            continue;
        }
        const auto& texts = _texts[lang];
        // Keys without an English text are left out, since their uses were reported above and
        // would otherwise show up again for each language.
        for (const auto& [key, use] : used)
            if (english.count(key) && !texts.count(key))
                _report.Add(file, key, "", std::string("no ") + LanguageName(lang) + " text for a key in use (" + use->file + ": row " +
                                               use->row + ": field " + use->field + ")");
    }
}

}  // namespace cq
