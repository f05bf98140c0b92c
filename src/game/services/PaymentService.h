// The in-app purchase service the store speaks to: it registers the catalogue and answers with the
// products' localized data, takes a purchase through its own confirmation, and hands every completed
// payment back with a receipt until the game says the transaction is finished, so a payment made just
// before the game stopped comes back at the next start. Answers arrive on later frames, through the
// listener.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cq {

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
const char* ToString(PurchaseFailureReason reason);

// A product as the game registers it: its id, its id in the store, and the coins it grants (for the
// store's own description).
struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    int coins = 0;
};

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    std::string localizedPriceString;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
};

// What the store says was paid: which product, under which transaction, when (ms since the epoch).
struct Receipt {
    std::string store;
    std::string productId;
    std::string transactionId;
    std::int64_t time = 0;
};

class PaymentListener {
public:
    virtual void OnInitialized(const std::vector<Product>& products) = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // A completed payment; the listener finishes the transaction once the purchase is credited.
    virtual void ProcessPurchase(const Product& product, const Receipt& receipt) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // Paid for, but the money has not come through yet: the purchase is delivered later.
    virtual void OnPurchaseDeferred(const Product& product) = 0;

protected:
    ~PaymentListener() = default;
};

class PaymentService {
public:
    virtual ~PaymentService() = default;
    virtual void Initialize(const std::vector<ProductDefinition>& products, PaymentListener* listener) = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Hands back every payment not yet finished; `done` hears whether the store could be asked and how
    // many came back.
    virtual void RestoreTransactions(std::function<void(bool ok, int count)> done) = 0;
    // Whether the store issued this receipt for this product.
    virtual bool CheckReceipt(const Receipt& receipt) const = 0;
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // A test store says so on screen.
    virtual bool IsSandbox() const = 0;
    virtual void Update(float deltaTime) = 0;
};

}  // namespace cq
