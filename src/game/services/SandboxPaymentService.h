// The store of the desktop and browser builds, behaving as a store's test mode: the catalogue comes back
// with prices in the player's currency, every purchase waits for the player's answer on the sandbox's own
// payment sheet (buy, a test card that is declined, a slow test card whose payment comes through after a
// while, or cancel), and completed payments carry receipts that the sandbox alone issues. Its records are
// the store's side of the bargain and live in their own file in the data folder, written whole on every
// change, so payments made before the game stopped are handed back at the next start until finished.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/PaymentService.h"

namespace cq {

enum class SandboxAnswer { Buy, Decline, SlowCard, Cancel };

class SandboxPaymentService final : public PaymentService {
public:
    // Shows the payment sheet for a product; false when there is no screen (the purchase then waits for
    // Answer, which is how tools and tests pay).
    using Sheet = std::function<bool(const Product& product, std::function<void(SandboxAnswer)> answer)>;

    static constexpr float kSlowCardSeconds = 5;

    SandboxPaymentService(std::string file, std::string language, Sheet sheet);

    void Initialize(const std::vector<ProductDefinition>& products, PaymentListener* listener) override;
    void InitiatePurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool ok, int count)> done) override;
    bool CheckReceipt(const Receipt& receipt) const override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    bool IsSandbox() const override { return true; }
    void Update(float deltaTime) override;

    // The answer to the purchase waiting on the sheet; false when none waits.
    bool Answer(SandboxAnswer answer);
    bool Awaiting() const { return !_awaiting.empty(); }
    // The localized data of a product in a language ("en", "chs", "cht", "de", "fr").
    static ProductMetadata Metadata(const ProductDefinition& product, int tier, const std::string& language);

private:
    enum class State { Pending, Purchased, Finished };
    struct Transaction {
        std::string id;
        std::string product;
        std::int64_t time = 0;
        State state = State::Pending;
        float remaining = 0;
    };

    void Load();
    bool Save();
    const Product* Find(const std::string& productId) const;
    Receipt ReceiptOf(const Transaction& t) const;
    // Answers go out on the next frame, as a store's do.
    void Later(std::function<void()> answer) { _answers.push_back(std::move(answer)); }
    void Deliver(const Transaction& t);

    std::string _file;
    std::string _language;
    Sheet _sheet;
    PaymentListener* _listener = nullptr;
    std::vector<Product> _products;
    std::vector<Transaction> _transactions;
    std::int64_t _next = 1;
    std::string _awaiting;
    std::deque<std::function<void()>> _answers;
    // The sheet can answer after the service is gone; it checks this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cq
