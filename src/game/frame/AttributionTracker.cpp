#include "game/frame/AttributionTracker.h"

#include <cctype>

#include "game/frame/Log.h"

namespace cq {
namespace {

constexpr std::size_t kDevKeyLength = 22;

bool IsDevKey(const std::string& key) {
    if (key.size() != kDevKeyLength) return false;
    // The cast keeps negative char values out of std::isalpha, whose behaviour is undefined for
    // them.
    for (char c : key)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void AttributionTracker::Init(const std::string& devKey, bool debug, const std::string& appId) {
    _debug = debug;
    _appId = appId;
    // A new set-up drops the answer of the previous one.
    _conversionData.clear();
    _on = IsDevKey(devKey) && !appId.empty();
    if (_on) Log::Info("attribution service on for {0} (debug {1})", appId, debug ? "on" : "off");
    else if (devKey.empty()) Log::Info("attribution service off: no developer key in the settings");
    else Log::Warn("attribution service off: the developer key of the settings is not {0} letters", kDevKeyLength);
}

void AttributionTracker::RequestConversionData() {
    if (!_on) return;
    // No tracking server is reached: every install is an organic one.
    OnConversionData(R"({"status":"organic","is_first_launch":true})");
}

// Runs inside RequestConversionData, so the data is there when that call returns.
void AttributionTracker::OnConversionData(const std::string& data) {
    _conversionData = data;
    Log::Info("attribution conversion data: {0}", data);
}

}  // namespace cq
