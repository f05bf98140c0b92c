#include "game/frame/GameSettings.h"

#include <array>
#include <cctype>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/frame/Log.h"

namespace cq {
namespace {

struct Setting {
    std::string_view name;
    std::string_view fallback;
    std::string value;
};

std::array<Setting, 6> Defaults() {
    return {{
        {GameSettings::kMailAddr, "support@cragmoor-quest.example", {}},
        {GameSettings::kVideoAdPublishID, "", {}},
        {GameSettings::kShareLinkURL, "https://cragmoor-quest.example/get", {}},
        {GameSettings::kShareLinkFB, "https://cragmoor-quest.example/get?from=fb", {}},
        {GameSettings::kShareLinkTwitter, "https://cragmoor-quest.example/get?from=twitter", {}},
        {GameSettings::kTwitterAddress, "https://twitter.com/intent/tweet", {}},
    }};
}

std::array<Setting, 6>& Table() {
    static std::array<Setting, 6> table = [] {
        auto t = Defaults();
        for (auto& s : t) s.value = std::string(s.fallback);
        return t;
    }();
    return table;
}

Setting* FindSetting(std::string_view name) {
    for (auto& s : Table())
        if (s.name == name) return &s;
    return nullptr;
}

bool IsPublisherId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool GameSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("settings file {0} cannot be read", path);
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("settings file {0} is not a JSON object", path);
        return false;
    }
    bool accepted = true;
    for (auto& [field, value] : doc.items()) {
        Setting* setting = FindSetting(field);
        if (!setting) {
            Log::Error("settings file {0}: unknown field {1}", path, field);
            accepted = false;
            continue;
        }
        if (!value.is_string()) {
            Log::Error("settings file {0}: field {1} must be a string", path, field);
            accepted = false;
            continue;
        }
        std::string text = value.get<std::string>();
        if (setting->name == kVideoAdPublishID && !text.empty() && !IsPublisherId(text)) {
            Log::Error("settings file {0}: field {1} must be 32 hexadecimal characters", path, field);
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

const std::string& GameSettings::Get(std::string_view name) {
    static const std::string none;
    Setting* setting = FindSetting(name);
    return setting ? setting->value : none;
}

}  // namespace cq
