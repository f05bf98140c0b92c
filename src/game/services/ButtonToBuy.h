// The bridge to the payment channel: on the object tagged "shopping" it starts a payment with the
// channel's named static call and takes the channel's one answer ("Success", "Cancel" or "Failure") by its
// own object's name. Coins are credited only by the store listener, against the payment's receipt, never
// on the bare answer word; the answer is recorded and reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/frame/SharedEnums.h"

namespace cq {

// The application's payment channel, reached by a class name, a static method name and text arguments.
class PayChannel {
public:
    virtual ~PayChannel() = default;
    // False when the class has no such method.
    virtual bool CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) = 0;

    // The channel in use: the desktop one (over the store listener's purchase service) unless one is installed.
    static PayChannel& Current();
    static void Install(std::unique_ptr<PayChannel> channel);
};

class ButtonToBuy final : public BehaviourEx {
public:
    PurchaseResult purchaseResult = PurchaseResult::Wait;
    std::string BoundName;
    int product_id = 0;

    // The one on the object tagged "shopping" (the object named "Shopping"), or none.
    static ButtonToBuy* Tagged();
    // The ButtonToBuy of the object with this name, or none.
    static ButtonToBuy* Named(const std::string& objectName);

    void Init(ElementPool* pool) override;
    void Release() override;

    void OnPurchase(const std::string& activity_name, const std::string& method_name, const std::string& productId,
                    const std::string& game_id, const std::string& gameUser_id);
    void GetMessageFromAndroid(const std::string& msg);
    void Reset() { purchaseResult = PurchaseResult::Wait; }

    // The channel's pack of a product id: its index, name and price text.
    static int PackIndex(const std::string& productId);

private:
    static inline std::vector<ButtonToBuy*> _all;
};

}  // namespace cq
