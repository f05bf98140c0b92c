/*
 * Builds one fixed list of text keys on the first call and hands out the same list afterwards.
 * Entries come in two kinds: keys read from constants, whose value is taken from the constant
 * itself, and keys written out as literals beside the function that uses them.
 * TextKeyCheck::AddCodeKeys turns each entry into a use, with the name as its row.
 */
#include "game/localization/CodeTextKeys.h"

#include "game/frame/GameConstant.h"

namespace cq {

const std::vector<CodeTextKey>& CodeTextKeys() {
    static const std::vector<CodeTextKey> keys = [] {
        const std::string constants = "src/game/frame/GameConstant.h";
        // Copying the key from the constant keeps the list in step when its value changes; only
        // the quoted name must be kept equal by hand.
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
            // Texts the home screens fill with figures.
            {"src/game/homeui/UIArtifactSet.cpp", "OnClickExchange", "ids_exchange"},
            {"src/game/homeui/UIHomeController.cpp", "LocalUpdate", "ids_home_best_floor"},
            // The sample content review scripts fill the dialogs with.
            {"src/app/GameSetup.cpp", "FillForReview", "ids_ui_sample_event"},
            {"src/app/GameSetup.cpp", "FillForReview", "ids_card_tut_crate_sa0"},
            {"src/app/GameSetup.cpp", "FillForReview", "ids_card_stairs_sealed_fa1"},
            {"src/app/GameSetup.cpp", "FillForReview", "ids_card_coins_purse_sa0"},
        };
    }();
    // The list is static, so the reference stays valid after the call.
    return keys;
}

}  // namespace cq
