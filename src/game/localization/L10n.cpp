/*
 * Keeps the current language and its table, and swaps both when another language is chosen.
 * SetLanguage checks the code and calls Load, which asks the table source for the text, parses it,
 * builds the lookup and then sends LanguageChanged. When the source is not ready the language
 * stays pending, and ChooseStartLanguage or another SetLanguage has to start the load again. Item
 * reads whatever table is held at that moment.
 */
#include "game/localization/L10n.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/assets/AssetBundles.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

constexpr const char* kArchive = "data";

}  // namespace

L10n::TableRead L10n::ReadArchiveTable(const std::string& assetPath) {
    AssetBundles* bundles = AssetBundles::Instance();
    if (!bundles || !bundles->IsInited()) return {L10n::TableRead::State::NotReady, {}};
    // Tested before IsLoaded: negative progress counts as Missing, which leads to the English
    // fallback, whereas NotReady would leave the language pending.
    if (bundles->Progress(kArchive) < 0) return {L10n::TableRead::State::Missing, {}};
    if (!bundles->IsLoaded(kArchive)) return {L10n::TableRead::State::NotReady, {}};
    eng::AssetPtr asset = bundles->HasAsset(kArchive, assetPath) ? bundles->LoadAsset(kArchive, assetPath) : nullptr;
    if (!asset) return {L10n::TableRead::State::Missing, {}};
    return {L10n::TableRead::State::Read, asset->Bytes()};
}

namespace {

// Returned by reference so that SetTableSource can replace the one stored function; being a local
// static, it exists before its first use.
L10n::TableSource& Source() {
    static L10n::TableSource source = L10n::ReadArchiveTable;
    return source;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

const std::vector<std::string>& L10n::Languages() {
    static const std::vector<std::string> codes = {"en", "chs", "cht", "de", "fr"};
    return codes;
}

bool L10n::IsLanguage(const std::string& code) {
    const auto& codes = Languages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void L10n::SetTableSource(TableSource source) { Source() = source ? std::move(source) : TableSource(ReadArchiveTable); }

L10n& L10n::Table() {
    static L10n inst;
    return inst;
}

void L10n::SetLanguage(const std::string& code) {
    std::string lang = code;
    if (!IsLanguage(lang)) {
        Log::Warn("Unknown language code \"{0}\"; English is used", code);
        lang = kDefaultLanguage;
    }
    // A pending language passes this test, so setting "de" a second time tries the load again if
    // the first call came before the archives were ready.
    if (lang == _curLang && !_pending) return;
    _curLang = lang;
    Load();
}

void L10n::Load() {
    TableRead read = Source()(LocalizationAssetPath(_curLang));
    // Nothing is announced here, and the table held so far stays in place until a later Load gets
    // an answer.
    if (read.state == TableRead::State::NotReady) {
        _pending = true;
        return;
    }
    _pending = false;
    // Missing or unreadable tables fall back to English once; the archive is checked when packed, so a
    // table that does not read is as good as missing.
    auto parse = [this](const TableRead& r) -> std::optional<LocalizationTable> {
        if (r.state != TableRead::State::Read) return std::nullopt;
        std::vector<LocalizationTable::Fault> faults;
        const std::string name = std::string(kArchive) + ":" + LocalizationAssetPath(_curLang);
        auto table = LocalizationTable::Parse(r.text, name, faults);
        // Only faults of the whole text are logged here; Build logs repeated keys itself.
        for (const auto& f : faults)
            if (f.key.empty()) Log::Warn("{0}: {1}", name, f.what);
        return table;
    };
    _table = parse(read);
    if (!_table && _curLang != kDefaultLanguage) {
        Log::Warn("No texts for language \"{0}\" in the archive {1} ({2}); English is used", _curLang, kArchive,
                  LocalizationAssetPath(_curLang));
        // Changed before the second read because the path, the name inside parse and the event
        // below all use _curLang.
        _curLang = kDefaultLanguage;
        _table = parse(Source()(LocalizationAssetPath(_curLang)));
    }
    if (_table) {
        // Has to come before the event: Parse fills only the pairs, and until Build runs each
        // lookup would return its key.
        _table->Build();
        Log::Info("Language {0}: {1} texts", _curLang, _table->Content().size());
    } else {
        Log::Error("No English texts in the archive {0} ({1}); every label shows its key", kArchive,
                   LocalizationAssetPath(_curLang));
    }
    // Sent last, since listeners read the new table while handling it. It carries the language
    // really in use, so a failed "fr" is announced as "en", and it is sent even when no table was
    // found.
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::LanguageChanged, EventArgs1Str(_curLang));
}

const std::string& L10n::Item(const std::string& key) const { return _table ? (*_table)[key] : key; }

std::string L10n::LocalizationAssetPath(const std::string& lang) {
    return "Assets/Data/Localization/" + lang + ".asset";
}

std::string L10n::StartLanguage() {
    const std::string key(GameConstant::Language);
    // The stored value is returned unchecked; SetLanguage replaces an unknown code with English.
    if (eng::Preferences::HasKey(key)) return eng::Preferences::GetString(key);
    return LanguageOfLocale(eng::Device::SystemLanguage());
}

std::string L10n::LanguageOfLocale(const std::string& locale) {
    // "zh_Hant_TW", "zh-TW", "zh_TW.UTF-8": language, then script or region.
    std::string l = Lower(locale.substr(0, locale.find_first_of(".@")));
    // "zh-TW" becomes "zh_tw" and splits into "zh" and "tw", giving "cht"; "fr" has no separator,
    // so the rest is empty.
    std::replace(l.begin(), l.end(), '-', '_');
    const std::string language = l.substr(0, l.find('_'));
    const std::string rest = l.size() > language.size() ? l.substr(language.size() + 1) : "";
    if (language == "zh") {
        // Only the start of the rest counts, so a script outranks the region after it:
        // "zh_Hans_HK" leaves "hans_hk" and gives "chs".
        for (const char* traditional : {"hant", "tw", "hk", "mo"})
            if (rest.rfind(traditional, 0) == 0) return "cht";
        return "chs";
    }
    if (language == "de") return "de";
    if (language == "fr") return "fr";
    return kDefaultLanguage;
}

void L10n::ChooseStartLanguage() {
    // An empty code means that no language has been set since the start or the last Reset.
    if (_curLang.empty()) SetLanguage(StartLanguage());
    else if (_pending) Load();
}

// Sends no event and leaves the table source as it was set.
void L10n::Reset() {
    _curLang.clear();
    _table.reset();
    _pending = false;
}

}  // namespace cq
