// The interface language of the game and its texts: one process-wide table, looked up by key. Setting
// a language loads that language's table from the "data" archive and tells every label to refresh
// (LanguageChanged, with the new code).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/localization/LocalizationTable.h"

namespace cq {

class L10n final {
public:
    // The language codes the game ships tables for; "en" is the default and the fallback.
    static const std::vector<std::string>& Languages();
    static bool IsLanguage(const std::string& code);
    inline static const std::string kDefaultLanguage = "en";

    // What a table source answers for an asset path: the table's text, or that the archive does not
    // hold it, or that the archives cannot be read yet (the language is then loaded once they can).
    struct TableRead {
        enum class State { Read, Missing, NotReady };
        State state = State::Missing;
        std::string text;
    };
    using TableSource = std::function<TableRead(const std::string& assetPath)>;
    // The default source: the "data" archive through the game's archive manager. Null restores it.
    static TableRead ReadArchiveTable(const std::string& assetPath);
    static void SetTableSource(TableSource source);

    static L10n& Table();

    const std::string& Language() const { return _curLang; }
    // A code that is not one of Languages() sets English (with a warning); a language whose table the
    // archive lacks sets English too, with one warning. Setting the current language again does nothing.
    void SetLanguage(const std::string& code);

    // The text of `key` in the current language; the key itself when it has none (the answer may then
    // be `key`, so keep it no longer than the argument).
    const std::string& Item(const std::string& key) const;
    const std::string& operator[](const std::string& key) const { return Item(key); }

    // The asset path of the current language's table inside the archive "data".
    std::string LocalizationAssetPath() const { return LocalizationAssetPath(_curLang); }
    static std::string LocalizationAssetPath(const std::string& lang);

    // The language a start of the game uses: the stored preference "Language" when there is one, else
    // the system's language.
    static std::string StartLanguage();
    // The game's language for a system locale ("zh_CN", "zh_TW", "de_DE", "fr", ...): the Chinese of
    // China and Singapore is "chs", of Taiwan, Hong Kong and Macau "cht"; German "de", French "fr";
    // everything else "en".
    static std::string LanguageOfLocale(const std::string& locale);
    // Called when the game is set up: keeps a language chosen earlier (a command line's) and loads it if
    // the archives were not ready then; otherwise sets StartLanguage().
    void ChooseStartLanguage();

    // Whether a table is loaded (false before the first language and when even English is missing).
    bool HasTable() const { return _table.has_value(); }

    // Forgets the language and its table (a restart of the whole game, tests).
    void Reset();

private:
    L10n() = default;
    void Load();

    std::string _curLang;
    std::optional<LocalizationTable> _table;
    bool _pending = false;  // _curLang was set while the archives could not be read yet
};

}  // namespace cq
