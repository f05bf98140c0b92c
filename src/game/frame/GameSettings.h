// Service identifiers and links that differ per build or per publisher (the support mail address, the
// video-ad publisher id, the share links). They are read from a settings file, never built into the code;
// each has a harmless default, and the ad publisher id has none (empty turns video ads off).
#pragma once

#include <string>
#include <string_view>

namespace cq {

class GameSettings final {
public:
    static constexpr std::string_view kMailAddr = "mailAddr";
    static constexpr std::string_view kVideoAdPublishID = "VideoAdPublishID";
    static constexpr std::string_view kShareLinkURL = "shareLinkURL";
    static constexpr std::string_view kShareLinkFB = "shareLink_FB";
    static constexpr std::string_view kShareLinkTwitter = "shareLink_Twitter";
    static constexpr std::string_view kTwitterAddress = "twitterAddress";

    // Reads a JSON object of string values. A file that cannot be read or parsed leaves every value as it
    // was; a field of the wrong kind, an unknown field or a malformed publisher id is reported with the
    // file and the field and skipped. Answers whether the whole file was accepted.
    static bool Load(const std::string& path);
    // Back to the defaults.
    static void Clear();

    // The value of a known setting; "" for a name that is not one.
    static const std::string& Get(std::string_view name);
};

}  // namespace cq
