// Service identifiers and links that differ per build or per publisher (the support mail address, the
// video-ad publisher id, the ad and store account ids, the share links and the local ad back end's fill
// and timing). They are read from a settings file, never built into the code; each has a harmless default
// (the ids default to the local back ends' own), and the ad publisher id has none.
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
    // The game's page in the platform's application store, and the project's own page, which a desktop
    // (with no store) opens instead.
    static constexpr std::string_view kStorePageURL = "storePageURL";
    static constexpr std::string_view kProjectPageURL = "projectPageURL";
    // The attribution service: its developer key (22 letters; empty turns it off) and the application id.
    static constexpr std::string_view kAttributionDevKey = "attributionDevKey";
    static constexpr std::string_view kAppId = "appId";
    // The ad service: application id (20 letters and digits), placement ids (19 each).
    static constexpr std::string_view kAdAppId = "adAppId";
    static constexpr std::string_view kAdDieId = "adDieId";
    static constexpr std::string_view kAdGameSceneId = "adGameSceneId";
    static constexpr std::string_view kAdSpeedupId = "adSpeedupId";
    // The local ad back end: the share of loads that bring an advertisement (0 to 1) and its times in
    // seconds.
    static constexpr std::string_view kAdFillRate = "adFillRate";
    static constexpr std::string_view kAdLoadSeconds = "adLoadSeconds";
    static constexpr std::string_view kAdSeconds = "adSeconds";
    static constexpr std::string_view kAdSkipSeconds = "adSkipSeconds";
    // The store: the application id its payment channel is reached under, the game id and game-user id
    // (short digit strings), the second analytics service's key (32 hexadecimal characters) and the
    // distribution channel's name.
    static constexpr std::string_view kStoreAppId = "storeAppId";
    static constexpr std::string_view kStoreGameId = "storeGameId";
    static constexpr std::string_view kStoreGameUserId = "storeGameUserId";
    static constexpr std::string_view kTokenAppKey = "tokenAppKey";
    static constexpr std::string_view kChannelName = "channelName";

    // Reads a JSON object of string values. A file that cannot be read or parsed leaves every value as it
    // was; a field of the wrong kind, an unknown field or a malformed publisher id is reported with the
    // file and the field and skipped. Answers whether the whole file was accepted.
    static bool Load(const std::string& path);
    // Back to the defaults.
    static void Clear();

    // The value of a known setting; "" for a name that is not one.
    static const std::string& Get(std::string_view name);
    // A numeric setting; `fallback` when the value does not read as a number.
    static double GetNumber(std::string_view name, double fallback);
};

}  // namespace cq
