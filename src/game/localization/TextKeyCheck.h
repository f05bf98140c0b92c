// The content check of texts: finds every text key that the tables, the scenes and templates (a
// UGUIL10nComp's _key) and the code use, and holds them against the language tables. A key in use
// without an English text is a fault where it is used; a key in use without a text in another language
// is a fault in that language's table, naming where the key is used.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/ContentReport.h"

namespace cq {

class TextKeyCheck final {
public:
    // Where a key is used: the file, the row (a table row's key, an object's path, a constant's name)
    // and the field.
    struct Use {
        std::string file;
        std::string row;
        std::string field;
        std::string key;
    };

    explicit TextKeyCheck(ContentReport& report) : _report(report) {}

    // All of a content folder: tables/, texts/, the code's keys, and every other folder (authoring/
    // aside) as scenes and templates.
    void ReadContent(const std::filesystem::path& dir);

    // Every table file of the folder: its text fields, and any other value that is a text key ("ids_...",
    // rule parameters among them).
    void ReadTables(const std::filesystem::path& folder);
    // Every scene and template file below `folder` (recursively).
    void ReadTemplates(const std::filesystem::path& folder);
    void AddCodeKeys();
    // The language tables <lang>.json of the folder; their own faults (not an object of texts, a repeated
    // key) are reported here.
    void ReadTexts(const std::filesystem::path& folder);

    // Reports the used keys without an English text or without a text in another language, and
    // placeholders that differ from the English.
    void Check();

    const std::vector<Use>& Uses() const { return _uses; }

private:
    void ReadTable(const std::filesystem::path& file);
    void Add(Use use);

    ContentReport& _report;
    std::vector<Use> _uses;
    std::string _textsFolder;
    std::map<std::string, std::map<std::string, std::string>> _texts;  // language -> key -> text
    std::set<std::string> _missingTables;
};

}  // namespace cq
