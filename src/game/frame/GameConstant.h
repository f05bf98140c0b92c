// The game's tuning numbers, stored-preference keys, sound names, localization keys and share pictures,
// in one place. The support address, the ad publisher id and the share links are settings (GameSettings).
#pragma once

#include <string>
#include <string_view>

namespace cq {

struct GameConstant final {
    // Numbers
    inline static constexpr int CellCount = 6;
    inline static constexpr int InventoryCapacity = 12;
    inline static constexpr int EnemyAttackPriority = 0;
    inline static constexpr int PlayerAttackPriority = 1;
    inline static constexpr int HpImageIndex = 0;
    inline static constexpr int DefImageIndex = 1;
    inline static constexpr int AtkImageIndex = 2;
    inline static constexpr int CoinImageIndex = 3;
    inline static constexpr int LightImageIndex = 4;
    inline static constexpr int lightWarningValue = 0;
    inline static constexpr float hpWarningValue = 0.2f;
    inline static constexpr int CoinsInDocument = 20;
    inline static constexpr int adSpeedupSeconds = 300;
    inline static constexpr int refreshTime = 3;

    // Stored-preference keys
    inline static constexpr std::string_view Music = "Music";
    inline static constexpr std::string_view Sound = "Sound";
    inline static constexpr std::string_view Cloud = "Cloud";
    inline static constexpr std::string_view Language = "Language";
    inline static constexpr std::string_view RateApp = "RateApp";
    inline static constexpr std::string_view UnLockNewHero = "UnLockNewHero";

    // Sound effects
    inline static constexpr std::string_view GetItemSfx = "GetItem";
    inline static constexpr std::string_view LoseItemSfx = "LoseItem";
    inline static constexpr std::string_view CoinSfx = "Coins";
    inline static constexpr std::string_view RecoverSfx = "ButtonPress";

    // Localization keys and share pictures
    inline static constexpr std::string_view InventoryFullIds = "ids_inventory_full";
    inline static constexpr std::string_view facebookUpgradeTitleIds = "ids_upgradehouse_fb_title";
    inline static constexpr std::string_view facebookUpgradeDescIds = "ids_upgradehouse_fb_des";
    inline static constexpr std::string_view facebookUpgradePicURL = "url_fb_image_upgrade_house";
    inline static constexpr std::string_view twitterUpgradeDescIds = "ids_upgradehouse_twitter_des";
    inline static constexpr std::string_view facebookLevelTitleIds = "ids_finishlevel_fb_title";
    inline static constexpr std::string_view facebookLevelDescIds = "ids_finishlevel_fb_des";
    inline static constexpr std::string_view facebookLevelPicURL = "url_fb_image_finish_level";
    inline static constexpr std::string_view twitterLevelDescIds = "ids_finishlevel_twitter_des";
    inline static constexpr std::string_view facebookUnlockHeroTitleIds = "ids_unlockcharacter_fb_title";
    inline static constexpr std::string_view facebookUnlockHeroDescIds = "ids_unlockcharacter_fb_des";
    inline static constexpr std::string_view upHouseSharePicPath = "shareImg/houseUpShare.jpg";
    inline static constexpr std::string_view deadSharePicPath = "shareImg/deadShare.jpg";

    // Settings
    static const std::string& mailAddr();
    static const std::string& VideoAdPublishID();
    static const std::string& shareLinkURL();
    static const std::string& shareLink_FB();
    static const std::string& shareLink_Twitter();
    static const std::string& twitterAddress();

    // The warnings of the dungeon screen: on at or below the threshold.
    static bool IsHpWarning(int hp, int maxHp);
    static bool IsLightWarning(int light) { return light <= lightWarningValue; }

    // The help mail link: "mailto:" + the support address + subject and body naming today's date, the
    // device, the system and the program's version, blanks written as %20.
    static std::string GetMailingContext();
};

}  // namespace cq
