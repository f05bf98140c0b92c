/*
 * Starts a payment through a replaceable channel and records the one word that comes back.
 * OnPurchase packs its values into a static call by name; the desktop channel passes the product
 * to the store, and the store's answer finds its button again by object name and ends in
 * GetMessageFromAndroid. That method sets the result and sends an analytics event, but credits
 * nothing. The list of live buttons, kept by Init and Release, is what makes the lookup by name
 * possible.
 */
#include "game/services/ButtonToBuy.h"

#include <algorithm>
#include <utility>

#include "engine/core/Printable.h"
#include "engine/scene/GameObject.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameSettings.h"
#include "game/frame/Log.h"
#include "game/services/AnalyticeManager.h"
#include "game/services/IAPManager.h"

namespace cq {

namespace {

constexpr const char* kAnswerMethod = "GetMessageFromAndroid";

std::string ChannelClass(const std::string& activity) { return GameSettings::Get(GameSettings::kStoreAppId) + "." + activity; }

// The desktop build's channel: the payment goes through the store listener's purchase service (its sheet
// is the confirmation), and the answer comes back by the object's name once the store has settled it.
class DesktopPayChannel final : public PayChannel {
public:
    // True means that the method exists, not that the payment succeeded: with no store the call
    // still returns true and the failure arrives as the answer word.
    bool CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) override {
        if (className != ChannelClass("MainActivity")) {
            Log::Error("payment channel: no class {0}", eng::Printable(className));
            return false;
        }
        if (method == "InitPayToken" && args.size() == 2) {
            Log::Info("payment channel ready for game {0}", args[0]);
            return true;
        }
        // The values follow the order OnPurchase packs them in. Only the object's name and the
        // product id are used here; the answer method must be the one known, and the rest merely
        // have to be present.
        if (method == "StartPay" && args.size() == 7 && args[1] == kAnswerMethod) {
            const std::string answerObject = args[0];
            GameManager* game = GameManager::Instance();
            IAPManager* store = game ? game->IAPManager() : nullptr;
            // Holds the object's name rather than a pointer, so if the button is released while
            // the payment runs, the late answer finds none and is dropped.
            auto answer = [answerObject](const std::string& word) {
                if (ButtonToBuy* button = ButtonToBuy::Named(answerObject)) button->GetMessageFromAndroid(word);
            };
            if (!store) {
                Log::Error("payment channel: the store is not up; {0} is not paid", args[2]);
                answer("Failure");
                return true;
            }
            store->StartStorePurchase(args[2], answer);
            return true;
        }
        Log::Error("payment channel: {0} has no method {1} taking {2} values", className, eng::Printable(method), args.size());
        return false;
    }
};

// One holder for the whole program, created on first use.
std::unique_ptr<PayChannel>& Channel() {
    static std::unique_ptr<PayChannel> channel;
    return channel;
}

}  // namespace

PayChannel& PayChannel::Current() {
    if (!Channel()) Channel() = std::make_unique<DesktopPayChannel>();
    return *Channel();
}

// Destroys the former channel, so a reference from Current must not be kept across this call.
// Installing null brings the desktop channel back at the next Current.
void PayChannel::Install(std::unique_ptr<PayChannel> channel) { Channel() = std::move(channel); }

ButtonToBuy* ButtonToBuy::Tagged() { return Named("Shopping"); }

// Compares the objects' present names, while the channel is given the name stored at Init; an
// object renamed in between is not found by its answer. With equal names the button initialised
// first wins.
ButtonToBuy* ButtonToBuy::Named(const std::string& objectName) {
    for (ButtonToBuy* b : _all)
        if (b->Object() && b->Object()->Name() == objectName) return b;
    return nullptr;
}

void ButtonToBuy::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    BoundName = Object()->Name();
    _all.push_back(this);
}

void ButtonToBuy::Release() {
    // Must happen before the button goes away, as Named reads through every pointer in this list.
    _all.erase(std::remove(_all.begin(), _all.end(), this), _all.end());
    BehaviourEx::Release();
}

// Any id other than the two named yields 2. The result indexes the two tables in OnPurchase, so a
// new pack needs an entry in both.
int ButtonToBuy::PackIndex(const std::string& productId) { return productId == "coin0" ? 0 : productId == "coin1" ? 1 : 2; }

void ButtonToBuy::OnPurchase(const std::string& activity_name, const std::string& method_name, const std::string& productId,
                             const std::string& game_id, const std::string& gameUser_id) {
    static const char* kNames[] = {"小号金币包", "大号金币包", "超大号金币包"};
    static const char* kPrices[] = {"¥4.99", "¥9.99", "¥29.99"};
    const int index = PackIndex(productId);
    PayChannel::Current().CallStatic(ChannelClass(activity_name), method_name,
                                     {BoundName, kAnswerMethod, productId, game_id, gameUser_id, kNames[index], kPrices[index]});
    product_id = index;
}

// An unknown word leaves the result as it was and sends the event without values. For pack 1,
// "Success" sends event "1" with the key "PurchaseSuccess:core1" and the value "0".
void ButtonToBuy::GetMessageFromAndroid(const std::string& msg) {
    std::string key;
    if (msg == "Cancel") {
        purchaseResult = PurchaseResult::Cancel;
        key = "PurchaseCancel:core" + std::to_string(product_id);
    } else if (msg == "Success") {
        purchaseResult = PurchaseResult::Success;
        key = "PurchaseSuccess:core" + std::to_string(product_id);
    } else if (msg == "Failure") {
        purchaseResult = PurchaseResult::Failure;
        key = "PurchaseFailure:core" + std::to_string(product_id);
    }
    std::vector<StrStrPair> values;
    if (!key.empty()) values.push_back({key, "0"});
    AnalyticeManager::SendEvent(std::to_string(product_id), values);
}

}  // namespace cq
