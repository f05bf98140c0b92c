/*
 * Puts a purchase before the player and passes the chosen SandboxAnswer to the callback given to
 * Open. The callback is held in _answer from Show until it is used, and an empty _answer means
 * that nothing is waiting. Buttons reply through Answer; a panel released with the question still
 * open replies Cancel.
 */
#include "game/services/UISandboxSheet.h"

#include <utility>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/ShowPanel.h"

namespace cq {

bool UISandboxSheet::Open(const Product& product, std::function<void(SandboxAnswer)> answer) {
    UISandboxSheet* sheet = ShowPanel<UISandboxSheet>(kPanelName);
    if (!sheet) return false;
    sheet->Show(product, std::move(answer));
    return true;
}

void UISandboxSheet::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_product", _product);
    reader.Ref("_price", _price);
}

void UISandboxSheet::Show(const Product& product, std::function<void(SandboxAnswer)> answer) {
    _answer = std::move(answer);
    // A product without a localized title is shown by its id, so the line still tells which pack
    // is being paid for.
    if (_product) _product->text = product.metadata.localizedTitle.empty() ? product.definition.id : product.metadata.localizedTitle;
    if (_price) _price->text = product.metadata.localizedPriceString;
}

void UISandboxSheet::Release() {
    if (_answer) {
        // Emptied before the call, so the callback cannot be reached a second time from here or
        // from Answer.
        auto reply = std::move(_answer);
        _answer = nullptr;
        reply(SandboxAnswer::Cancel);
    }
    UIPanel::Release();
}

bool UISandboxSheet::AcceptsMessage(std::string_view message) const {
    return message == "Buy" || message == "Decline" || message == "SlowCard" || message == "CancelPay" ||
           UIPanel::AcceptsMessage(message);
}

void UISandboxSheet::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "Buy") Answer(SandboxAnswer::Buy);
    else if (message == "Decline") Answer(SandboxAnswer::Decline);
    else if (message == "SlowCard") Answer(SandboxAnswer::SlowCard);
    else if (message == "CancelPay") Answer(SandboxAnswer::Cancel);
    else UIPanel::HandleMessage(message, argument);
}

void UISandboxSheet::Answer(SandboxAnswer answer) {
    // A second press after the first has been answered does nothing.
    if (!_answer) return;
    auto reply = std::move(_answer);
    _answer = nullptr;
    // By now _answer is empty, so a Release brought on by Close does not add a Cancel to the
    // answer just given.
    reply(answer);
    Close();
}

}  // namespace cq
