/*
 * Lets the player share a picture with a text and shows how the share ended. ShareBtnClick starts
 * it through the game manager and notes which serial number to wait for; LocalUpdate then watches
 * GeneralSharing's last result until that number is reached. The artifact panel reuses all of this
 * and changes only the texts and the picture, which follows the hero chosen with SetHero.
 */
#include "game/services/UISharePanel.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/EventArgs.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameManager.h"
#include "game/services/GeneralSharing.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"

namespace cq {

void UISharePanel::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_tTitle", _tTitle);
    reader.Ref("_tContent", _tContent);
    reader.Ref("_tResult", _tResult);
}

void UISharePanel::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    // These are the home floor's picture and texts; the artifact panel replaces them after calling
    // this method.
    _tPicURL = std::string(GameConstant::upHouseSharePicPath);
    SetContent(Localize(std::string(GameConstant::facebookUpgradeTitleIds)), Localize(std::string(GameConstant::facebookUpgradeDescIds)));
}

bool UISharePanel::AcceptsMessage(std::string_view message) const {
    return message == "ShareBtnClick" || UIPanel::AcceptsMessage(message);
}

void UISharePanel::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "ShareBtnClick") ShareBtnClick();
    else UIPanel::HandleMessage(message, argument);
}

void UISharePanel::SetContent(const std::string& title, const std::string& content) {
    if (_tTitle) _tTitle->text = title;
    if (_tContent) _tContent->text = content;
}

void UISharePanel::ShareBtnClick() {
    GameManager* game = GameManager::Instance();
    if (!game || !_tContent) return;
    if (_tResult) _tResult->text.clear();
    // Noted before the share starts, so a result that comes back at once is still recognised. If
    // the last share had serial 4, the panel waits for 5 and ignores the old outcome.
    _waitingFor = GeneralSharing::Last().serial + 1;
    game->ShareTextWithImage(_tPicURL, _tContent->text, GameConstant::shareLinkURL());
}

void UISharePanel::LocalUpdate(float deltaTime) {
    UIPanel::LocalUpdate(deltaTime);
    const GeneralSharing::Shared& last = GeneralSharing::Last();
    // Zero means that no share is awaited. A later serial than the expected one also ends the
    // wait, and the newest result is the one shown.
    if (!_waitingFor || last.serial < _waitingFor) return;
    _waitingFor = 0;
    if (!_tResult) return;
    // Three outcomes are told apart: a failure with its error text, a share saved without a
    // picture, and one saved with it. The last two name the folder.
    if (!last.ok) SetLocalizedText(_tResult, "ids_share_failed", {eng::FormatArg(last.error)});
    else if (last.picture.empty()) SetLocalizedText(_tResult, "ids_share_text_only", {eng::FormatArg(GeneralSharing::SharesFolder())});
    else SetLocalizedText(_tResult, "ids_share_saved", {eng::FormatArg(GeneralSharing::SharesFolder())});
}

void UIArtifactSharePanel::ReadFields(eng::FieldReader& reader) {
    UISharePanel::ReadFields(reader);
    ReadObjectRefs(reader, "heroUIs", heroUIs);
}

void UIArtifactSharePanel::Init(ElementPool* pool) {
    // The base sets the home floor's content first, so the order matters: called later, it would
    // overwrite the hero's texts and picture.
    UISharePanel::Init(pool);
    SetContent(Localize(std::string(GameConstant::facebookUnlockHeroTitleIds)),
               Localize(std::string(GameConstant::facebookUnlockHeroDescIds)));
    SetHero(0);
}

bool UIArtifactSharePanel::AcceptsMessage(std::string_view message) const {
    return message == "SetHero" || UISharePanel::AcceptsMessage(message);
}

void UIArtifactSharePanel::HandleMessage(std::string_view message, std::string_view argument) {
    int id = 0;
    // A "SetHero" whose argument does not parse as a number changes no hero and goes on to the
    // base handler.
    if (message == "SetHero" && EventArgs::ParseInt(argument, id)) SetHero(id);
    else UISharePanel::HandleMessage(message, argument);
}

void UIArtifactSharePanel::SetHero(int id) {
    // Id 3 gives "shareImg/hero3.jpg" and shows only index 3 of heroUIs. An id beyond the list
    // hides every hero object but still sets the path.
    _tPicURL = "shareImg/hero" + std::to_string(id) + ".jpg";
    for (std::size_t i = 0; i < heroUIs.size(); ++i)
        if (heroUIs[i]) heroUIs[i]->SetActive(static_cast<int>(i) == id);
}

}  // namespace cq
