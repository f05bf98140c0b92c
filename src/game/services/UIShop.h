// The shop: the hero's next suit with its attributes and price (upgraded with coins), and the coin packs
// bought with real money through the store. Pack names are the game's own texts; prices are the store's,
// in the player's currency, once it has answered (the fixed list until then). A sandbox store is named as
// such on the panel, and a status line says what the last purchase came to.
//
// Authored fields: those of UIPanel; "suitItem", "upgradeBtn", "upgradeDisBtn", "sandboxBadge" {"ref"}
// objects; "suitName", "suitHpAttr", "suitAtkAttr", "suitDefAttr", "status", "coinText" (the purse) {"ref"} Texts; "suitImage"
// {"ref"} Image; "suitPrice", "iapNames", "iapPrices", "iapDescs" [{"ref"}] Texts. Button messages:
// "ClickIAP" (the product id), "ClickUpgradeSuit", "Restore", "Close".
#pragma once

#include <string>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace cq {

class UIShop final : public UIPanel {
public:
    // The prices shown until the store has answered.
    static const std::vector<std::string> priceStrArr;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void ClickIAP(const std::string& id);
    void ClickUpgradeSuit();
    void RetrieveIAPInfo();
    void RefreshSuit();

private:
    bool OnPlayerCoinChanged(const EventArgs& args);

    eng::GameObject* suitItem = nullptr;
    eng::Text* suitName = nullptr;
    eng::Text* suitHpAttr = nullptr;
    eng::Text* suitAtkAttr = nullptr;
    eng::Text* suitDefAttr = nullptr;
    eng::Image* suitImage = nullptr;
    eng::GameObject* upgradeBtn = nullptr;
    eng::GameObject* upgradeDisBtn = nullptr;
    std::vector<eng::Text*> suitPrice;
    std::vector<eng::Text*> iapNames;
    std::vector<eng::Text*> iapPrices;
    std::vector<eng::Text*> iapDescs;
    eng::GameObject* sandboxBadge = nullptr;
    eng::Text* status = nullptr;
    eng::Text* coinText = nullptr;
    std::string _shownStatus = "-";
    BusListeners _listeners;
};

}  // namespace cq
