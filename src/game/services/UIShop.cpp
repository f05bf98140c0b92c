/*
 * Shows the shop's two halves: the packs sold for money and the next suit sold for coins. Pack
 * names, prices and the purchase status are read again from the IAP manager each frame, because
 * its answers arrive late. The suit half is redrawn on opening, after an upgrade click and when
 * the coins change. Buying and upgrading leave as bus events for others to carry out, while
 * restoring calls the store directly.
 */
#include "game/services/UIShop.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/data/DataManager.h"
#include "game/data/SuitList.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/save/Account.h"
#include "game/services/IAPManager.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"

namespace cq {

namespace {
constexpr int kPriority = 200;

// Null while there is no game manager or it has no store, so callers check the result before using
// it.
IAPManager* Store() {
    GameManager* game = GameManager::Instance();
    return game ? game->IAPManager() : nullptr;
}
}  // namespace

// Stand in for the store's prices until it supplies its own, one per pack in the order of
// iapPrices.
const std::vector<std::string> UIShop::priceStrArr = {"¥4.99", "¥9.99", "¥29.99"};

void UIShop::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.RefObject("suitItem", suitItem);
    reader.Ref("suitName", suitName);
    reader.Ref("suitHpAttr", suitHpAttr);
    reader.Ref("suitAtkAttr", suitAtkAttr);
    reader.Ref("suitDefAttr", suitDefAttr);
    reader.Ref("suitImage", suitImage);
    reader.RefObject("upgradeBtn", upgradeBtn);
    reader.RefObject("upgradeDisBtn", upgradeDisBtn);
    ReadComponentRefs(reader, "suitPrice", suitPrice);
    ReadComponentRefs(reader, "iapNames", iapNames);
    ReadComponentRefs(reader, "iapPrices", iapPrices);
    ReadComponentRefs(reader, "iapDescs", iapDescs);
    reader.RefObject("sandboxBadge", sandboxBadge);
    reader.Ref("status", status);
    reader.Ref("coinText", coinText);
}

void UIShop::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    RefreshSuit();
    RetrieveIAPInfo();
    // The check keeps a repeated Init from adding the coin listener twice, which would redraw the
    // suit twice for each change.
    if (_listeners.Empty())
        _listeners.Add(EventNames::PlayerCoinChanged, EventHandler::Bind<&UIShop::OnPlayerCoinChanged>(this), kPriority);
}

void UIShop::Release() {
    // The listener is bound to this object, so it has to go before the panel is torn down.
    _listeners.Clear();
    UIPanel::Release();
}

void UIShop::LocalUpdate(float deltaTime) {
    UIPanel::LocalUpdate(deltaTime);
    // The store answers on later frames: its prices and the purchase's outcome show when they come.
    RetrieveIAPInfo();
}

bool UIShop::AcceptsMessage(std::string_view message) const {
    return message == "ClickIAP" || message == "ClickUpgradeSuit" || message == "Restore" || UIPanel::AcceptsMessage(message);
}

void UIShop::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "ClickIAP") ClickIAP(std::string(argument));
    else if (message == "ClickUpgradeSuit") ClickUpgradeSuit();
    else if (message == "Restore") {
        if (IAPManager* store = Store()) store->Restore();
    } else UIPanel::HandleMessage(message, argument);
}

void UIShop::ClickIAP(const std::string& id) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::IAP, EventArgs1Str(id));
}

void UIShop::ClickUpgradeSuit() {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::UpgradeSuit);
    // Redraws the offer after the event has been raised, so a new suit level shows even if no coin
    // event reports it.
    RefreshSuit();
}

bool UIShop::OnPlayerCoinChanged(const EventArgs&) {
    RefreshSuit();
    return false;
}

// Runs every frame, so it has to cope with a missing store: descriptions go blank, prices fall
// back to the fixed list and the sandbox badge is hidden.
void UIShop::RetrieveIAPInfo() {
    IAPManager* store = Store();
    // Only three pack names exist, ids_shop_pack0 to ids_shop_pack2; entries from index 3 on
    // repeat the last.
    for (std::size_t i = 0; i < iapNames.size(); ++i)
        if (iapNames[i]) SetLocalizedText(iapNames[i], "ids_shop_pack" + std::to_string(i < 3 ? i : 2));
    for (std::size_t i = 0; i < iapDescs.size(); ++i)
        if (iapDescs[i]) iapDescs[i]->text = store ? store->GetDescription(static_cast<int>(i)) : "";
    for (std::size_t i = 0; i < iapPrices.size(); ++i) {
        if (!iapPrices[i]) continue;
        const std::string price = store ? store->GetLocalizedPrice(static_cast<int>(i)) : "";
        // The store's price wins once it is not empty. Otherwise the index is held to the end of
        // the list, so entry 4 would show the third price, "¥29.99".
        iapPrices[i]->text = !price.empty() ? price : priceStrArr[i < priceStrArr.size() ? i : priceStrArr.size() - 1];
    }
    if (sandboxBadge) sandboxBadge->SetActive(store && store->IsSandbox());
    const std::string key = store ? store->StatusKey() : "";
    // Localizes only when the key differs from the one last shown, not every frame. An empty key
    // clears the line.
    if (status && key != _shownStatus) {
        _shownStatus = key;
        status->text = key.empty() ? "" : Localize(key);
    }
}

void UIShop::RefreshSuit() {
    GameManager* game = GameManager::Instance();
    PlayerManager* player = game ? game->PlayerManager() : nullptr;
    const DataManager* data = DataManager::Instance();
    // Without a player, an account or the data tables the suit half stays as it was last drawn.
    if (!player || !player->Account() || !data) return;
    const int coins = player->Account()->coin;
    if (coinText) coinText->text = "\U0001FA99 " + std::to_string(coins);
    const int level = player->SuitLevel();
    // The offer is the row one above the player's level: at level 2 it is suit 3. A missing row
    // means the highest suit is reached, so both upgrade buttons are hidden and the player's
    // current suit is shown instead.
    const SuitInfo* next = data->GetData<SuitInfo>(level + 1);
    const SuitInfo* shown = next;
    const int shownId = next ? level + 1 : level;
    if (next) {
        // Enough coins buy it: the button is live at exactly the price too.
        if (upgradeBtn) upgradeBtn->SetActive(next->price <= coins);
        // The exact opposite of the test above, so one of the two buttons shows at a time: a price
        // of 100 is live with 100 coins and disabled with 99.
        if (upgradeDisBtn) upgradeDisBtn->SetActive(next->price > coins);
    } else {
        if (upgradeBtn) upgradeBtn->SetActive(false);
        if (upgradeDisBtn) upgradeDisBtn->SetActive(false);
        shown = data->GetData<SuitInfo>(level);
    }
    if (suitItem) suitItem->SetActive(shown != nullptr);
    // Neither the next nor the current level has a row, so the suit item is already hidden and
    // there is nothing to fill in.
    if (!shown) return;
    if (suitName) SetLocalizedText(suitName, "ids_shop_suit_name", {eng::FormatArg(shownId)});
    for (eng::Text* price : suitPrice)
        if (price) price->text = std::to_string(shown->price);
    if (suitImage) suitImage->sprite = IconTexture(AssetBundleLoader::GetSuitIcon(shown->button));
    // Attributes are stored as health, defence, attack, which is why attack reads index 2 and
    // defence index 1. A row with fewer values shows "+0" for the missing ones.
    const auto attr = [shown](std::size_t i) { return "+" + std::to_string(i < shown->attributes.size() ? shown->attributes[i] : 0); };
    if (suitHpAttr) suitHpAttr->text = attr(0);
    if (suitAtkAttr) suitAtkAttr->text = attr(2);
    if (suitDefAttr) suitDefAttr->text = attr(1);
}

}  // namespace cq
