/*
 * Holds the named text settings in one table that lasts for the whole run. The table is filled
 * with defaults on first use; Load then overlays values from a JSON file, each checked against the
 * shape its row asks for. Get and GetNumber look names up in the same table, and Clear puts the
 * defaults back. Successive loads add up, since a field absent from a file keeps the value it had.
 */
#include "game/frame/GameSettings.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/frame/Log.h"

namespace cq {
namespace {

// What a value must look like; an empty value is always accepted for the ids (the service is then off).
enum class Shape { Any, Hex32, Alpha22, Alnum20, Alnum19, Digits, Fraction, Seconds };

// Both views point at string literals, so they stay valid for the whole run. Only `value` changes;
// `fallback` is kept so that Clear can restore it.
struct Setting {
    std::string_view name;
    std::string_view fallback;
    Shape shape = Shape::Any;
    std::string value;
};

// Must equal the number of rows in Defaults: more rows do not compile, while fewer would leave
// entries with an empty name.
constexpr std::size_t kSettings = 23;

// Defaults do not pass through ShapeFault, so a new row's default has to fit its shape by hand.
// `value` starts empty here and is filled by Table.
std::array<Setting, kSettings> Defaults() {
    return {{
        {GameSettings::kMailAddr, "support@cragmoor-quest.example", Shape::Any, {}},
        {GameSettings::kVideoAdPublishID, "", Shape::Hex32, {}},
        {GameSettings::kShareLinkURL, "https://cragmoor-quest.example/get", Shape::Any, {}},
        {GameSettings::kShareLinkFB, "https://cragmoor-quest.example/get?from=fb", Shape::Any, {}},
        {GameSettings::kShareLinkTwitter, "https://cragmoor-quest.example/get?from=twitter", Shape::Any, {}},
        {GameSettings::kTwitterAddress, "https://twitter.com/intent/tweet", Shape::Any, {}},
        {GameSettings::kStorePageURL, "https://cragmoor-quest.example/store", Shape::Any, {}},
        {GameSettings::kProjectPageURL, "https://cragmoor-quest.example", Shape::Any, {}},
        {GameSettings::kAttributionDevKey, "", Shape::Alpha22, {}},
        {GameSettings::kAppId, "example.cragmoor.quest", Shape::Any, {}},
        {GameSettings::kAdAppId, "LOCALADS0APP00000001", Shape::Alnum20, {}},
        {GameSettings::kAdDieId, "LOCALADS0RUNEND0001", Shape::Alnum19, {}},
        {GameSettings::kAdGameSceneId, "LOCALADS0DUNGEON001", Shape::Alnum19, {}},
        {GameSettings::kAdSpeedupId, "LOCALADS0SPEEDUP001", Shape::Alnum19, {}},
        {GameSettings::kAdFillRate, "1", Shape::Fraction, {}},
        {GameSettings::kAdLoadSeconds, "2", Shape::Seconds, {}},
        {GameSettings::kAdSeconds, "15", Shape::Seconds, {}},
        {GameSettings::kAdSkipSeconds, "5", Shape::Seconds, {}},
        {GameSettings::kStoreAppId, "example.cragmoor.quest", Shape::Any, {}},
        {GameSettings::kStoreGameId, "1001", Shape::Digits, {}},
        {GameSettings::kStoreGameUserId, "2001", Shape::Digits, {}},
        {GameSettings::kTokenAppKey, "", Shape::Hex32, {}},
        {GameSettings::kChannelName, "desktop", Shape::Any, {}},
    }};
}

std::array<Setting, kSettings>& Table() {
    // Built on the first call, so the table is ready even when a setting is asked for during
    // static initialisation.
    static std::array<Setting, kSettings> table = [] {
        auto t = Defaults();
        for (auto& s : t) s.value = std::string(s.fallback);
        return t;
    }();
    return table;
}

// The match is exact and case-sensitive. The array never grows or moves, so the pointer stays
// valid.
Setting* FindSetting(std::string_view name) {
    for (auto& s : Table())
        if (s.name == name) return &s;
    return nullptr;
}

// A `size` of 0 means any length, but empty text still fails; callers that allow an empty id test
// for it first.
bool AllOf(const std::string& text, std::size_t size, int (*test)(int)) {
    if (size && text.size() != size) return false;
    if (text.empty()) return false;
    // The character tests are undefined for negative values, hence the cast to unsigned char for
    // bytes above 127.
    for (char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}

bool ReadNumber(const std::string& text, double& number) {
    // Without the empty test, "" would pass below, because the parse would end where the text
    // ends, at its start.
    if (text.empty() || text.size() > 32) return false;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "15" reads as 15, while "15s" stops before the s and is
    // refused. Infinity and NaN parse but are not finite. `number` may have been written even when
    // the answer is false.
    return end == text.c_str() + text.size() && std::isfinite(number);
}

// Empty ids are accepted (the service is then off); numbers must be present.
const char* ShapeFault(Shape shape, const std::string& text) {
    double number = 0;
    // Null means the text fits; otherwise the phrase completes Load's message, as in "field
    // adFillRate must be a number from 0 to 1".
    switch (shape) {
    case Shape::Any: return nullptr;
    case Shape::Hex32: return text.empty() || AllOf(text, 32, std::isxdigit) ? nullptr : "must be 32 hexadecimal characters";
    case Shape::Alpha22: return text.empty() || AllOf(text, 22, std::isalpha) ? nullptr : "must be 22 letters";
    case Shape::Alnum20: return text.empty() || AllOf(text, 20, std::isalnum) ? nullptr : "must be 20 letters and digits";
    case Shape::Alnum19: return text.empty() || AllOf(text, 19, std::isalnum) ? nullptr : "must be 19 letters and digits";
    case Shape::Digits: return text.size() <= 16 && AllOf(text, 0, std::isdigit) ? nullptr : "must be up to 16 digits";
    case Shape::Fraction:
        return ReadNumber(text, number) && number >= 0 && number <= 1 ? nullptr : "must be a number from 0 to 1";
    case Shape::Seconds:
        return ReadNumber(text, number) && number >= 0 && number <= 3600 ? nullptr : "must be seconds from 0 to 3600";
    }
    return nullptr;
}

}  // namespace

bool GameSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("settings file {0} cannot be read", path);
        return false;
    }
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("settings file {0} is not a JSON object", path);
        return false;
    }
    // A false answer does not mean nothing changed. With adSeconds "30" and adFillRate "2", the
    // first is stored, the second keeps its former value, and the result is false.
    bool accepted = true;
    for (auto& [field, value] : doc.items()) {
        Setting* setting = FindSetting(field);
        if (!setting) {
            Log::Error("settings file {0}: unknown field {1}", path, field);
            accepted = false;
            continue;
        }
        // Numbers have to be quoted too: 30 is refused, "30" goes on to the shape check.
        if (!value.is_string()) {
            Log::Error("settings file {0}: field {1} must be a string", path, field);
            accepted = false;
            continue;
        }
        std::string text = value.get<std::string>();
        if (const char* fault = ShapeFault(setting->shape, text)) {
            Log::Error("settings file {0}: field {1} {2}", path, field, fault);
            accepted = false;
            continue;
        }
        setting->value = std::move(text);
    }
    return accepted;
}

void GameSettings::Clear() {
    for (auto& s : Table()) s.value = std::string(s.fallback);
}

// No range is checked here. An unknown name gives "" from Get, which does not read as a number, so
// it also yields the fallback.
double GameSettings::GetNumber(std::string_view name, double fallback) {
    double number = 0;
    return ReadNumber(Get(name), number) ? number : fallback;
}

const std::string& GameSettings::Get(std::string_view name) {
    // Gives unknown names something lasting to refer to. For a known name the reference is to the
    // table's own string, so a later Load or Clear changes what the caller sees.
    static const std::string none;
    Setting* setting = FindSetting(name);
    return setting ? setting->value : none;
}

}  // namespace cq
