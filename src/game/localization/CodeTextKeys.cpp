#include "game/localization/CodeTextKeys.h"

#include "game/frame/GameConstant.h"

namespace cq {

const std::vector<CodeTextKey>& CodeTextKeys() {
    static const std::vector<CodeTextKey> keys = [] {
        const std::string constants = "src/game/frame/GameConstant.h";
        auto constant = [&](const char* name, std::string_view key) {
            return CodeTextKey{constants, std::string("GameConstant::") + name, std::string(key)};
        };
        return std::vector<CodeTextKey>{
            constant("InventoryFullIds", GameConstant::InventoryFullIds),
            constant("facebookUpgradeTitleIds", GameConstant::facebookUpgradeTitleIds),
            constant("facebookUpgradeDescIds", GameConstant::facebookUpgradeDescIds),
            constant("twitterUpgradeDescIds", GameConstant::twitterUpgradeDescIds),
            constant("facebookLevelTitleIds", GameConstant::facebookLevelTitleIds),
            constant("facebookLevelDescIds", GameConstant::facebookLevelDescIds),
            constant("twitterLevelDescIds", GameConstant::twitterLevelDescIds),
            constant("facebookUnlockHeroTitleIds", GameConstant::facebookUnlockHeroTitleIds),
            constant("facebookUnlockHeroDescIds", GameConstant::facebookUnlockHeroDescIds),
        };
    }();
    return keys;
}

}  // namespace cq
