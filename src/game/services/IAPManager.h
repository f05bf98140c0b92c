// The store's side in the game: registers the coin packs with the purchase service, starts purchases
// through the payment channel, and credits each completed payment once its receipt checks out, exactly
// once per transaction: the purchase record is written before the coins are added and again once the
// account holding them is saved, so a game stopped anywhere in between neither loses nor doubles a pack.
// Failed payments (other than the player's own cancel) open the failure dialog.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/frame/ServiceControls.h"
#include "game/services/PaymentService.h"
#include "game/services/PurchaseLedger.h"

namespace cq {

class IAPManager final : public BehaviourEx, public PaymentListener, public Purchaser {
public:
    using ServiceMaker = std::function<std::unique_ptr<PaymentService>()>;
    using ChannelAnswer = std::function<void(const std::string& word)>;

    static constexpr const char* kFailPanel = "dialog_iap_fail";

    // The purchase service (the sandbox store unless one is installed) and the record file's folder
    // (the data folder unless one is given).
    static void SetServiceMaker(ServiceMaker maker) { _maker = std::move(maker); }
    static std::string LedgerFile();
    static std::string SandboxFile();
    // The maker the game manager uses: none until the progression holds an account.
    static eng::Component* MakeForGameManager(eng::GameObject* owner);

    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // Logs the id and pays through the payment channel of the object of ButtonToBuy.
    void Purchase(const std::string& id) override;
    // The payment channel's purchase: the store's sheet, its answer word sent back once known.
    void StartStorePurchase(const std::string& productId, ChannelAnswer answer);
    void Restore();

    std::string GetDescription(int index) const;
    std::string GetName(int index) const;
    std::string GetPrice(int index) const;
    // The store's localized price text, or "" while the store has not answered.
    std::string GetLocalizedPrice(int index) const;
    bool Initialized() const { return _initialized; }
    bool IsSandbox() const { return _service && _service->IsSandbox(); }
    PaymentService* Service() const { return _service.get(); }
    // The text key of what the latest purchase came to, for the shop's status line ("" when nothing).
    const std::string& StatusKey() const { return _statusKey; }

    void OnInitialized(const std::vector<Product>& products) override;
    void OnInitializeFailed(const std::string& reason) override;
    void ProcessPurchase(const Product& product, const Receipt& receipt) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const Product& product) override;

private:
    int RecordId(const std::string& productId) const;
    // Settles transactions caught between the record and the saved account by the last stop.
    void Recover();
    bool Credit(const std::string& transaction, const std::string& productId, int recordId);
    void AnswerChannel(const std::string& productId, const std::string& word);

    std::unique_ptr<PaymentService> _service;
    std::unique_ptr<PurchaseLedger> _ledger;
    std::vector<Product> _controller;
    bool _initialized = false;
    std::string _statusKey;
    std::map<std::string, ChannelAnswer> _channelAnswers;
    static inline ServiceMaker _maker;
};

}  // namespace cq
