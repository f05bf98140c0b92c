/*
 * Takes a purchase from the button to the credited account. Init settles what the ledger holds
 * from the last run before it creates the service, so leftovers are dealt with before the store
 * can hand anything back. StartStorePurchase keeps the channel's answer function and asks the
 * service, whose replies come in through ProcessPurchase, OnPurchaseFailed or OnPurchaseDeferred.
 * A fresh payment and a recovered one both go through Credit, and a transaction is confirmed at
 * the store only when the ledger has it as credited.
 */
#include "game/services/IAPManager.h"

#include <utility>

#include "engine/core/Printable.h"
#include "engine/platform/Folders.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataManager.h"
#include "game/data/IapList.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameSettings.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/localization/L10n.h"
#include "game/save/Account.h"
#include "game/services/ButtonToBuy.h"
#include "game/services/SandboxPaymentService.h"
#include "game/services/ShowPanel.h"
#include "game/services/UIIapFailDialog.h"
#include "game/services/UISandboxSheet.h"
#include "game/ui/PanelText.h"

namespace cq {

namespace {

// Gives null unless the game manager, the player manager and the account all exist, so callers
// that get a player can use Account() without a further check.
PlayerManager* Player() {
    GameManager* game = GameManager::Instance();
    PlayerManager* player = game ? game->PlayerManager() : nullptr;
    return player && player->Account() ? player : nullptr;
}

// What the failure dialog tells the player.
std::string FailureKey(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PaymentDeclined: return "ids_shop_fail_declined";
    case PurchaseFailureReason::ExistingPurchasePending: return "ids_shop_fail_pending";
    // A cancel never gets this far, because OnPurchaseFailed returns before it asks for a key.
    default: return "ids_shop_fail_unavailable";
    }
}

}  // namespace

std::string IAPManager::LedgerFile() { return eng::Folders::Data() + "/purchases.json"; }
std::string IAPManager::SandboxFile() { return eng::Folders::Data() + "/sandbox-store.json"; }

eng::Component* IAPManager::MakeForGameManager(eng::GameObject* owner) {
    if (!Player() || !DataManager::Instance()) return nullptr;
    return owner->AddComponent<IAPManager>();
}

void IAPManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _ledger = std::make_unique<PurchaseLedger>(LedgerFile());
    _ledger->Load();
    Recover();
    std::vector<ProductDefinition> products;
    // The key becomes the product's id, which RecordId later matches to find the row again; the
    // store's own id travels beside it.
    if (const DataManager* data = DataManager::Instance())
        for (int i = 0; i < data->IAPItemCount(); ++i)
            if (const auto* iap = data->GetData<IapInfo>(i)) products.push_back({iap->key, iap->googlePlayId, iap->count});
    _service = _maker ? _maker()
                      : std::make_unique<SandboxPaymentService>(SandboxFile(), L10n::Table().Language(), UISandboxSheet::Open);
    // Comes after _service is assigned, because a purchase handed back during this call would use
    // _service to check and confirm its receipt.
    _service->Initialize(products, this);
}

void IAPManager::Release() {
    _service.reset();
    // Answers still waiting are dropped without being called.
    _channelAnswers.clear();
    BehaviourEx::Release();
}

void IAPManager::LocalUpdate(float deltaTime) {
    if (_service) _service->Update(deltaTime);
}

// The row's index in the data table serves as the record id; -1 means that the product is unknown
// or no data is loaded.
int IAPManager::RecordId(const std::string& productId) const {
    const DataManager* data = DataManager::Instance();
    if (!data) return -1;
    for (int i = 0; i < data->IAPItemCount(); ++i)
        if (const auto* iap = data->GetData<IapInfo>(i); iap && iap->key == productId) return i;
    return -1;
}

// Compares the account with the balances noted for each unfinished entry. For a pack of 60 noted
// as 100 before and 160 after, an account holding 100 missed the coins and is credited, one
// holding 160 has them and the entry is just finished, and one holding 130 fits neither, so it is
// logged and finished without coins.
void IAPManager::Recover() {
    PlayerManager* player = Player();
    if (!player) return;
    // Read once, so each entry is compared with the balance at the start and not with coins
    // credited by this loop.
    const int coins = player->Account()->coin;
    // Loops over a copy, because Credit and Finish change the ledger's entries on the way.
    for (const auto& [id, entry] : std::map<std::string, PurchaseLedger::Entry>(_ledger->Entries())) {
        if (entry.state != PurchaseLedger::State::Crediting) continue;
        if (coins == entry.coinsBefore) {
            Log::Info("purchase {0} of {1} was paid but its coins were not saved; crediting it now", id, entry.product);
            const int record = RecordId(entry.product);
            // Credit has finished the entry itself when it returns true, so the Finish below is
            // skipped.
            if (record >= 0 && Credit(id, entry.product, record)) continue;
        } else if (coins != entry.coinsAfter) {
            Log::Warn("purchase {0} of {1}: the account holds {2} coins, neither {3} before nor {4} after it; taken as credited",
                      id, entry.product, coins, entry.coinsBefore, entry.coinsAfter);
        }
        _ledger->Finish(id);
    }
}

void IAPManager::Purchase(const std::string& id) {
    Log::Debug("purchase {0}", id);
    ButtonToBuy* button = ButtonToBuy::Tagged();
    if (!button) {
        Log::Error("no object tagged shopping; {0} cannot be bought", id);
        return;
    }
    button->OnPurchase("MainActivity", "StartPay", id, GameSettings::Get(GameSettings::kStoreGameId),
                       GameSettings::Get(GameSettings::kStoreGameUserId));
}

void IAPManager::StartStorePurchase(const std::string& productId, ChannelAnswer answer) {
    if (!_service) {
        if (answer) answer("Failure");
        return;
    }
    // Stored before the service is asked, so that a reply given within InitiatePurchase already
    // finds it.
    _channelAnswers[productId] = std::move(answer);
    // Keeps the outcome of an earlier purchase from showing while this one is under way.
    _statusKey.clear();
    _service->InitiatePurchase(productId);
}

void IAPManager::AnswerChannel(const std::string& productId, const std::string& word) {
    auto it = _channelAnswers.find(productId);
    if (it == _channelAnswers.end()) return;
    // Taken out of the map before the call, so the function is called at most once and may itself
    // start another purchase of the same product.
    ChannelAnswer answer = std::move(it->second);
    _channelAnswers.erase(it);
    if (answer) answer(word);
}

void IAPManager::Restore() {
    if (!_service) return;
    _service->RestoreTransactions([this](bool ok, int count) {
        Log::Info("restore of purchases {0}: {1} handed back", ok ? "done" : "failed", count);
        _statusKey = ok ? "ids_shop_status_restored" : "ids_shop_status_restore_failed";
    });
}

std::string IAPManager::GetDescription(int index) const {
    // The index counts in the order in which the store returned its products, and there are none
    // to read until OnInitialized has run.
    if (!_initialized || index < 0 || index >= static_cast<int>(_controller.size())) return "";
    return _controller[static_cast<std::size_t>(index)].metadata.localizedDescription;
}

std::string IAPManager::GetName(int index) const {
    if (!_initialized || index < 0 || index >= static_cast<int>(_controller.size())) return "";
    return _controller[static_cast<std::size_t>(index)].metadata.localizedTitle;
}

// Fixed yuan texts that do not depend on the store: 6 for index 0, 12 for index 1 and 30 for every
// other index.
std::string IAPManager::GetPrice(int index) const { return index == 0 ? "\u00a56" : index == 1 ? "\u00a512" : "\u00a530"; }

std::string IAPManager::GetLocalizedPrice(int index) const {
    if (!_initialized || index < 0 || index >= static_cast<int>(_controller.size())) return "";
    return _controller[static_cast<std::size_t>(index)].metadata.localizedPriceString;
}

void IAPManager::OnInitialized(const std::vector<Product>& products) {
    _controller = products;
    for (const Product& p : products)
        Log::Debug("get iap product {0}, price is {1}{2}({3}). ({4})", p.metadata.localizedTitle, p.metadata.isoCurrencyCode,
                   p.metadata.localizedPrice, p.metadata.localizedPriceString, p.metadata.localizedDescription);
    _initialized = true;
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
    Log::Error("IAP initialize Failed. Reason:{0}", reason);
    _initialized = false;
}

// Writes the ledger entry, announces the purchase and closes the entry, in that order. A false
// return means that nothing was announced, so the caller must not confirm the transaction.
bool IAPManager::Credit(const std::string& transaction, const std::string& productId, int recordId) {
    PlayerManager* player = Player();
    const DataManager* data = DataManager::Instance();
    const auto* iap = data ? data->GetData<IapInfo>(recordId) : nullptr;
    if (!player || !iap) return false;
    // Both balances go into the entry because Recover later tells from them whether the coins
    // arrived: 100 coins and a pack of 60 give 100 and 160.
    const int before = player->Account()->coin;
    if (!_ledger->Begin(transaction, {productId, PurchaseLedger::State::Crediting, before, before + iap->count})) return false;
    // No coins are added here directly; the event carries the record id to whoever handles the
    // purchase.
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::IAPBuy, EventArgs1Int(recordId));
    // Once the account with the coins is saved; a record left "crediting" is settled at the next start.
    _ledger->Finish(transaction);
    return true;
}

void IAPManager::ProcessPurchase(const Product& product, const Receipt& receipt) {
    Log::Debug("purchase {0} succeeded.", product.metadata.localizedTitle);
    Log::Info("validate purchase. id:{0}. transaction:{1}", product.definition.storeSpecificId, eng::Printable(receipt.transactionId));
    const int record = RecordId(product.definition.id);
    // The receipt must name the very product being credited, or a receipt for a small pack could
    // pay for a large one. The plain comparisons come first, so CheckReceipt is asked only about a
    // known product and a transaction with an id.
    if (record < 0 || receipt.productId != product.definition.id || receipt.transactionId.empty() ||
        !_service->CheckReceipt(receipt)) {
        Log::Error("the receipt of transaction {0} for {1} does not check out; nothing credited",
                   eng::Printable(receipt.transactionId), eng::Printable(product.definition.id));
        return;
    }
    // The store can hand back a transaction when the game stopped after the ledger was finished
    // but before the confirmation. It is then confirmed again without a second credit.
    if (const PurchaseLedger::Entry* done = _ledger->Find(receipt.transactionId);
        done && done->state == PurchaseLedger::State::Credited) {
        Log::Info("transaction {0} was credited before; finished again", receipt.transactionId);
        _service->ConfirmPendingPurchase(receipt.transactionId);
        return;
    }
    if (!Credit(receipt.transactionId, product.definition.id, record)) {
        // Kept open at the store: it comes back at the next start.
        Log::Error("transaction {0} cannot be recorded now; it stays open and is credited later", receipt.transactionId);
        return;
    }
    // Must follow Credit: confirmed earlier, a payment whose credit then failed would no longer be
    // open at the store to come back.
    _service->ConfirmPendingPurchase(receipt.transactionId);
    _statusKey = "ids_shop_status_credited";
    AnswerChannel(product.definition.id, "Success");
}

void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    Log::Error("purchase {0} failed.Reason:{1}", product.metadata.localizedTitle, ToString(reason));
    // Sent for a cancel as well; only the dialog further down is left out then.
    if (auto* bus = GameEventDispatcher::Instance())
        bus->Call(EventNames::IAPBuyFailed, EventArgs1Str1Int(product.definition.id, static_cast<int>(reason)));
    const bool cancelled = reason == PurchaseFailureReason::UserCancelled;
    _statusKey = cancelled ? "ids_shop_status_cancelled" : "ids_shop_status_failed";
    AnswerChannel(product.definition.id, cancelled ? "Cancel" : "Failure");
    if (cancelled) return;
    // The product id stands in when the store gave no title.
    if (auto* dialog = ShowPanel<UIIapFailDialog>(kFailPanel))
        dialog->SetInfo(product.metadata.localizedTitle.empty() ? product.definition.id : product.metadata.localizedTitle,
                        Localize(FailureKey(reason)));
}

void IAPManager::OnPurchaseDeferred(const Product& product) {
    Log::Info("purchase {0} waits for its payment", product.definition.id);
    // The channel gets no word yet; its answer function stays in the map until the payment
    // succeeds or fails.
    _statusKey = "ids_shop_status_pending";
}

}  // namespace cq
