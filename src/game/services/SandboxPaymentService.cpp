/*
 * Plays the part of a store, with its transactions in a JSON file. InitiatePurchase opens the
 * sheet, Answer turns the player's choice into a saved transaction, and Deliver hands it to the
 * listener. A transaction goes from pending to purchased when Update has run down its wait, and
 * from purchased to finished when the game confirms it. Listener calls go through Later, and
 * Update runs the queued answers, so it must be called every frame. Until a payment is finished,
 * Initialize and RestoreTransactions deliver it again.
 */
#include "game/services/SandboxPaymentService.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Printable.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "game/frame/Log.h"
#include "game/ui/PanelText.h"

namespace cq {

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // Reached only by a number that matches no enumerator.
    return "Unknown";
}

namespace {

constexpr const char* kStoreName = "sandbox";

const char* StateName(int state) {
    // The order must match the numeric values of State, and the words must match those Load
    // compares, or saved files are misread.
    static const char* names[] = {"pending", "purchased", "finished"};
    return names[state];
}

std::string Money(const char* format, double value) {
    char buffer[32];
    // Each format must take exactly one double; text beyond 31 characters would be cut.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "0.99" written with a decimal comma.
std::string WithComma(std::string text) {
    // Every dot is replaced, so the text must hold no dot other than the decimal one.
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

SandboxPaymentService::SandboxPaymentService(std::string file, std::string language, Sheet sheet)
    : _file(std::move(file)), _language(std::move(language)), _sheet(std::move(sheet)) {}

ProductMetadata SandboxPaymentService::Metadata(const ProductDefinition& product, int tier, const std::string& language) {
    static const double kDollars[] = {0.99, 1.99, 4.99};
    static const double kYuan[] = {6, 12, 30};
    static const double kTaiwanDollars[] = {30, 60, 150};
    // The tier is the product's position in the catalogue. Positions past 2 share the last price
    // and title, so a fourth product costs the same as the third.
    const int t = std::clamp(tier, 0, 2);
    ProductMetadata m;
    m.localizedTitle = Localize("ids_shop_pack" + std::to_string(t));
    m.localizedDescription = eng::Format(Localize("ids_shop_pack_desc"), product.coins);
    if (language == "chs") {
        m.isoCurrencyCode = "CNY";
        m.localizedPrice = kYuan[t];
        m.localizedPriceString = Money("\u00a5%.2f", m.localizedPrice);
    } else if (language == "cht") {
        m.isoCurrencyCode = "TWD";
        m.localizedPrice = kTaiwanDollars[t];
        // This price is written without decimals: 60 becomes "NT$60".
        m.localizedPriceString = Money("NT$%.0f", m.localizedPrice);
    } else if (language == "de" || language == "fr") {
        m.isoCurrencyCode = "EUR";
        m.localizedPrice = kDollars[t];
        m.localizedPriceString = WithComma(Money("%.2f \u20ac", m.localizedPrice));
    } else {
        m.isoCurrencyCode = "USD";
        m.localizedPrice = kDollars[t];
        m.localizedPriceString = Money("$%.2f", m.localizedPrice);
    }
    return m;
}

void SandboxPaymentService::Initialize(const std::vector<ProductDefinition>& products, PaymentListener* listener) {
    _listener = listener;
    _products.clear();
    // Reordering the catalogue changes the prices, since the index is passed as the tier.
    for (std::size_t i = 0; i < products.size(); ++i)
        _products.push_back({products[i], Metadata(products[i], static_cast<int>(i), _language)});
    Load();
    // The file is already loaded, but the listener hears of it only when this queued answer runs.
    Later([this] {
        if (!_listener) return;
        if (_products.empty()) {
            _listener->OnInitializeFailed("NoProductsAvailable");
            return;
        }
        // The catalogue goes out before any payment, so the listener knows the products when
        // ProcessPurchase arrives. Pending payments are left to Update.
        _listener->OnInitialized(_products);
        // Payments the game never finished (it stopped before crediting them) come back first.
        for (const Transaction& t : _transactions)
            if (t.state == State::Purchased) Deliver(t);
    });
}

void SandboxPaymentService::Load() {
    _transactions.clear();
    std::string bytes;
    if (!eng::AtomicFile::Read(_file, bytes)) return;
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    // Any fault discards all transactions, including those already read, and moves the file aside
    // so that the next Save does not overwrite it.
    const auto fault = [this](const std::string& what) {
        const std::string aside = eng::AtomicFile::SetAside(_file, "unreadable");
        Log::Error("sandbox store file {0}: {1}; kept as {2}, its purchases are not handed back", _file, what, aside);
        _transactions.clear();
    };
    // A missing "next" yields a null value, which fails the integer test just as a wrong type
    // does.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("transactions") || !doc["transactions"].is_array() ||
        !doc.value("next", nlohmann::json()).is_number_integer())
        return fault("not a sandbox record (\"next\" and \"transactions\")");
    // Taken before the transactions are checked, so even if one of them is rejected, new ids
    // continue after those in the file set aside.
    _next = doc["next"].get<std::int64_t>();
    for (const auto& t : doc["transactions"]) {
        // The object test comes first because value() throws on anything else.
        if (!t.is_object() || !t.value("id", nlohmann::json()).is_string() || !t.value("product", nlohmann::json()).is_string() ||
            !t.value("time", nlohmann::json()).is_number_integer() || !t.value("state", nlohmann::json()).is_string())
            return fault("a transaction lacks id, product, time or state");
        Transaction r;
        r.id = t["id"].get<std::string>();
        r.product = t["product"].get<std::string>();
        r.time = t["time"].get<std::int64_t>();
        const std::string state = t["state"].get<std::string>();
        if (state == "pending") r.state = State::Pending;
        else if (state == "purchased") r.state = State::Purchased;
        else if (state == "finished") r.state = State::Finished;
        else return fault("transaction " + eng::Printable(r.id) + " has the unknown state " + eng::Printable(state));
        // Optional, because Save writes it for pending transactions only.
        if (t.contains("remaining") && t["remaining"].is_number()) r.remaining = t["remaining"].get<float>();
        _transactions.push_back(std::move(r));
    }
}

bool SandboxPaymentService::Save() {
    nlohmann::json list = nlohmann::json::array();
    // Finished transactions are written too, so their receipts can still be checked after a
    // restart.
    for (const Transaction& t : _transactions) {
        nlohmann::json entry = {{"id", t.id}, {"product", t.product}, {"time", t.time},
                                {"state", StateName(static_cast<int>(t.state))}};
        // The countdown is not saved every frame; after a restart the wait resumes from the value
        // last written.
        if (t.state == State::Pending) entry["remaining"] = t.remaining;
        list.push_back(std::move(entry));
    }
    std::string error;
    if (eng::AtomicFile::Write(_file, nlohmann::json({{"next", _next}, {"transactions", list}}).dump(1), error)) return true;
    Log::Error("sandbox store file {0} cannot be written: {1}", _file, error);
    return false;
}

// The pointer refers into the catalogue and is invalid once Initialize fills it again.
const Product* SandboxPaymentService::Find(const std::string& productId) const {
    for (const Product& p : _products)
        if (p.definition.id == productId) return &p;
    return nullptr;
}

Receipt SandboxPaymentService::ReceiptOf(const Transaction& t) const { return {kStoreName, t.product, t.id, t.time}; }

// Delivery leaves the state as it is, so a payment can be delivered more than once until
// ConfirmPendingPurchase finishes it.
void SandboxPaymentService::Deliver(const Transaction& t) {
    if (const Product* p = Find(t.product)) _listener->ProcessPurchase(*p, ReceiptOf(t));
    else Log::Error("sandbox transaction {0} is for {1}, which the catalogue lacks", t.id, eng::Printable(t.product));
}

void SandboxPaymentService::InitiatePurchase(const std::string& productId) {
    const Product* product = Find(productId);
    Product unknown;
    // The failure report needs a product, so an id outside the catalogue gets one holding nothing
    // but that id.
    unknown.definition.id = productId;
    // The product is taken by value, because the queued answer runs after this call has returned.
    auto fail = [this](Product p, PurchaseFailureReason why) {
        Later([this, p, why] {
            if (_listener) _listener->OnPurchaseFailed(p, why);
        });
    };
    if (!_listener) return;
    if (!product) return fail(unknown, PurchaseFailureReason::ProductUnavailable);
    const bool pending = std::any_of(_transactions.begin(), _transactions.end(),
                                     [&](const Transaction& t) { return t.product == productId && t.state == State::Pending; });
    // An open sheet blocks every purchase, while a pending payment blocks only its own product:
    // with one pack pending, another can still be bought.
    if (!_awaiting.empty() || pending) return fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    // Set before the sheet opens, so a sheet that answers at once finds its purchase. Without a
    // sheet the purchase stays open until Answer is called.
    _awaiting = productId;
    // The sheet may answer after the service is destroyed; the expired pointer then drops the
    // answer.
    std::weak_ptr<bool> alive = _alive;
    if (_sheet) _sheet(*product, [this, alive](SandboxAnswer answer) {
        if (alive.lock()) Answer(answer);
    });
}

bool SandboxPaymentService::Answer(SandboxAnswer answer) {
    if (_awaiting.empty()) return false;
    const Product* product = Find(_awaiting);
    // Cleared at once, so a second answer from the same sheet returns false and cannot pay twice.
    _awaiting.clear();
    if (!product) return false;
    // Copied for the queued answers, which may run after the catalogue has been refilled.
    const Product p = *product;
    // A cancelled or declined purchase leaves no transaction and uses no id.
    if (answer == SandboxAnswer::Cancel || answer == SandboxAnswer::Decline) {
        const PurchaseFailureReason why =
            answer == SandboxAnswer::Cancel ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined;
        Later([this, p, why] { _listener->OnPurchaseFailed(p, why); });
        return true;
    }
    Transaction t;
    char id[32];
    // The number is padded to six digits: 7 gives "sbx-000007". Larger numbers simply grow longer
    // and still fit the buffer.
    std::snprintf(id, sizeof id, "sbx-%06lld", static_cast<long long>(_next++));
    t.id = id;
    t.product = p.definition.id;
    t.time = eng::Clock::NowMilliseconds();
    // Any answer left other than Buy is a slow payment, which starts as pending.
    t.state = answer == SandboxAnswer::Buy ? State::Purchased : State::Pending;
    t.remaining = kSlowCardSeconds;
    // The payment is written before the listener is told, so a stop in between loses nothing: the
    // next Initialize delivers it.
    _transactions.push_back(t);
    if (!Save()) {
        // The store could not keep the payment, so it takes none.
        _transactions.pop_back();
        Later([this, p] { _listener->OnPurchaseFailed(p, PurchaseFailureReason::PurchasingUnavailable); });
        return true;
    }
    // The answer holds its own copy of the transaction, since the vector may move its elements
    // before it runs.
    if (t.state == State::Purchased) Later([this, t] { Deliver(t); });
    else Later([this, p] { _listener->OnPurchaseDeferred(p); });
    return true;
}

void SandboxPaymentService::RestoreTransactions(std::function<void(bool, int)> done) {
    // The list is walked when the answer runs, not when it was asked for, so payments finished in
    // the meantime are left out. The list is held locally, so the result is always ok.
    Later([this, done = std::move(done)] {
        int count = 0;
        for (const Transaction& t : _transactions)
            if (t.state == State::Purchased) {
                Deliver(t);
                ++count;
            }
        if (done) done(true, count);
    });
}

bool SandboxPaymentService::CheckReceipt(const Receipt& receipt) const {
    if (receipt.store != kStoreName) return false;
    return std::any_of(_transactions.begin(), _transactions.end(), [&](const Transaction& t) {
        // All four receipt fields must match one transaction. A finished payment still passes,
        // while a pending one fails because its money has not arrived.
        return t.id == receipt.transactionId && t.product == receipt.productId && t.time == receipt.time &&
               t.state != State::Pending;
    });
}

void SandboxPaymentService::ConfirmPendingPurchase(const std::string& transactionId) {
    for (Transaction& t : _transactions)
        if (t.id == transactionId && t.state == State::Purchased) {
            // The entry is changed in place and never erased, so the listener can confirm from
            // inside ProcessPurchase while a loop over the transactions is running.
            t.state = State::Finished;
            Save();
            return;
        }
}

void SandboxPaymentService::Update(float deltaTime) {
    bool changed = false;
    for (Transaction& t : _transactions) {
        if (t.state != State::Pending) continue;
        // With 1 second left and frames of 0.5, the first frame leaves 0.5 and the second reaches
        // 0, which completes the payment.
        t.remaining -= deltaTime;
        if (t.remaining > 0) continue;
        t.state = State::Purchased;
        changed = true;
        Later([this, t] { Deliver(t); });
    }
    // One write covers all payments that came due in this frame, and it is made before the answers
    // below run.
    if (changed) Save();
    // Only the answers queued before this frame go out now.
    for (std::size_t n = _answers.size(); n > 0 && !_answers.empty(); --n) {
        // The answer is taken off the queue before it runs, because it may queue further answers.
        // The count was fixed at the start, so those wait for the next Update.
        auto answer = std::move(_answers.front());
        _answers.pop_front();
        answer();
    }
}

}  // namespace cq
