/*
 * Writes the player's coins, attributes and crafting skills into the banner's texts. Init fills
 * them once and then bus events keep them current: equipping an artifact or changing the hero
 * leads to RefreshAttributes, a coin change to RefreshCoins. The handlers ignore the event's
 * arguments and read the values again from the player or the account.
 */
#include "game/homeui/UIBanner.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"
#include "game/frame/EventNames.h"
#include "game/home/PlayerManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/save/Account.h"

namespace cq {

namespace {
constexpr int kPriority = 300;
}

void UIBanner::ReadFields(eng::FieldReader& reader) {
    reader.Ref("strengthAttr", strengthAttr);
    reader.Ref("eduranceAttr", eduranceAttr);
    reader.Ref("agileAttr", agileAttr);
    reader.Ref("luckAttr", luckAttr);
    reader.Ref("alchemy", alchemy);
    reader.Ref("blacksmith", blacksmith);
    reader.Ref("survival", survival);
    reader.Ref("coin", coin);
    reader.Ref("level", level);
    reader.Ref("hc", hc);
}

void UIBanner::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // The check keeps a repeated Init from adding the handlers twice; Release empties the list, so
    // a later Init registers them again.
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::EquipArtifact, EventHandler::Bind<&UIBanner::OnEquipArtifact>(this), kPriority);
        // A new hero brings its own attributes.
        _listeners.Add(EventNames::ChangeHero, EventHandler::Bind<&UIBanner::OnEquipArtifact>(this), kPriority);
        _listeners.Add(EventNames::PlayerCoinChanged, EventHandler::Bind<&UIBanner::OnPlayerCoinChanged>(this), kPriority);
    }
    RefreshAttributes();
    RefreshCoins();
}

void UIBanner::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

void UIBanner::RefreshAttributes() {
    PlayerManager* player = homeui::Player();
    // Without a player the texts keep what they last showed.
    if (!player) return;
    const auto attributes = player->GetAttribute();
    const auto skills = player->GetSkillAttribute();
    // The order here must follow that of GetAttribute, and of GetSkillAttribute below, since
    // values and texts are paired by index. The loops run over the values, so neither result may
    // hold more entries than its array.
    eng::Text* attributeTexts[] = {strengthAttr, eduranceAttr, agileAttr, luckAttr};
    eng::Text* skillTexts[] = {alchemy, blacksmith, survival};
    for (std::size_t i = 0; i < attributes.size(); ++i) homeui::SetText(attributeTexts[i], std::to_string(attributes[i]));
    for (std::size_t i = 0; i < skills.size(); ++i) homeui::SetText(skillTexts[i], std::to_string(skills[i]));
}

void UIBanner::RefreshCoins() {
    const Account4* account = homeui::Account();
    homeui::SetText(coin, std::to_string(account ? account->coin : 0));
}

bool UIBanner::OnEquipArtifact(const EventArgs&) {
    RefreshAttributes();
    return false;
}

bool UIBanner::OnPlayerCoinChanged(const EventArgs&) {
    RefreshCoins();
    return false;
}

}  // namespace cq
