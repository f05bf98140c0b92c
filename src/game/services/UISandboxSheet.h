// The sandbox store's payment sheet: the pack and its price under a plain "test purchase" banner, and the
// answers a store's test mode offers (buy, a declined test card, a slow test card, cancel). Closing it
// any other way (the back key, a scene change) cancels.
//
// Authored fields: those of UIPanel, "_product" and "_price" {"ref"} Texts. Button messages: "Buy",
// "Decline", "SlowCard", "CancelPay".
#pragma once

#include <functional>

#include "game/services/SandboxPaymentService.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Text;
}

namespace cq {

class UISandboxSheet final : public UIPanel {
public:
    static constexpr const char* kPanelName = "store_sandbox";

    // Shows the sheet; false when there is no interface or no such panel.
    static bool Open(const Product& product, std::function<void(SandboxAnswer)> answer);

    void ReadFields(eng::FieldReader& reader) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Show(const Product& product, std::function<void(SandboxAnswer)> answer);
    void Answer(SandboxAnswer answer);

private:
    eng::Text* _product = nullptr;
    eng::Text* _price = nullptr;
    std::function<void(SandboxAnswer)> _answer;
};

}  // namespace cq
