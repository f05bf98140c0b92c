/*
 * Shows one artifact set at a time and lets its shards be used or sold. ShowArtifactSet is the
 * hub: it stores the set index, clears selection and clue, then redraws items, shard counts,
 * buttons and hero pictures from the data tables and the account. Button messages come in through
 * HandleMessage, whose names must match those in AcceptsMessage. Using or selling shards issues a
 * command or raises an event first and calls ShowArtifactSet afterwards. ClickItem and ClickeHero
 * fill the clue area through RevealClue and share one highlight.
 */
#include "game/homeui/UIArtifactSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/homeui/HomeUIParts.h"
#include "game/homeui/UIArtifactItem.h"
#include "game/save/Account.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

// Positions where the UTF-8 characters of `text` begin, and its end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes have the top bits 10, so a byte that fails that test begins a
    // character: "aé" is three bytes and yields 0 and 1, then the end, 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The end is added even for an empty text, so the list is never empty and its size less one is
    // the character count.
    starts.push_back(text.size());
    return starts;
}

int ReadInt(std::string_view text, int fallback) {
    int value = fallback;
    // from_chars leaves value alone when it finds no number or one too large for int, so the
    // fallback stands. Digits before other text still count: "3x" gives 3.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string RevealClue(const std::string& story, float p) {
    const std::vector<std::size_t> starts = CharacterStarts(story);
    const auto length = static_cast<float>(starts.size() - 1);
    // The clamp keeps the index into starts from passing its last entry.
    p = std::clamp(p, 0.0f, 1.0f);
    const auto shown = static_cast<std::size_t>(std::floor(p * length));
    // Both counts round down, so they can add up to less than the length: 10 characters at p =
    // 0.25 give 2 shown (from 2.5) and 7 question marks (from 7.5).
    const auto hidden = static_cast<std::size_t>(std::floor((1 - p) * length));
    // starts turns the character count into a byte offset, so the cut never splits a character.
    return story.substr(0, starts[shown]) + std::string(hidden, '?');
}

void UIArtifactSet::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("artifactSetName", artifactSetName);
    reader.RefObject("leftArrow", leftArrow);
    reader.RefObject("rightArrow", rightArrow);
    ReadComponentRefs(reader, "shardImages", shardImages);
    reader.RefObject("tileButtonObj", tileButtonObj);
    reader.Ref("tileButton", tileButton);
    reader.Ref("tileInfo", tileInfo);
    reader.RefObject("exchangeButtonObj", exchangeButtonObj);
    reader.Ref("exchangeButton", exchangeButton);
    reader.Ref("exchangeCoinCnt", exchangeCoinCnt);
    reader.Ref("exchangeShardCnt", exchangeShardCnt);
    reader.Ref("clueTitle", clueTitle);
    reader.Ref("clue", clue);
    reader.RefObject("heroSelected", heroSelected);
    ReadComponentRefs(reader, "items", items);
    ReadObjectRefs(reader, "lockedCharacters", lockedCharacters);
    ReadObjectRefs(reader, "unlockedCharacters", unlockedCharacters);
    reader.RefObject("exchangeObj", exchangeObj);
    reader.Ref("exchangeText", exchangeText);
    reader.RefObject("clueHint", clueHint);
}

void UIArtifactSet::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetCollection(this, static_cast<int>(i));
    // A second Init without a Release in between finds the list filled and does not register the
    // handler twice.
    if (_listeners.Empty()) _listeners.Add(EventNames::TutorialUseShard, EventHandler::Bind<&UIArtifactSet::OnTutorialUseShard>(this), kPriority);
    ShowArtifactSet(0);
}

void UIArtifactSet::Release() {
    _listeners.Clear();
    for (UIArtifactItem* item : items)
        if (item) item->Clear();
    UIPanel::Release();
}

bool UIArtifactSet::AcceptsMessage(std::string_view message) const {
    for (std::string_view m : {"ShowSet", "PrevSet", "NextSet", "UseShard", "OnClickExchange", "ShardToCion",
                               "ShowExchangeDialog", "ClickeHero"})
        if (message == m) return true;
    return UIPanel::AcceptsMessage(message);
}

void UIArtifactSet::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "ShowSet") ShowArtifactSet(ReadInt(argument, 0));
    else if (message == "PrevSet") ShowArtifactSet(_artifactSetId - 1);
    else if (message == "NextSet") ShowArtifactSet(_artifactSetId + 1);
    else if (message == "UseShard") UseShard();
    else if (message == "OnClickExchange") OnClickExchange();
    else if (message == "ShardToCion") ShardToCion();
    else if (message == "ShowExchangeDialog") ShowExchangeDialog(ReadInt(argument, 0));
    else if (message == "ClickeHero") ClickeHero();
    else UIPanel::HandleMessage(message, argument);
}

const ArtifactSetInfo* UIArtifactSet::Set() const {
    DataManager* data = homeui::Data();
    return data ? data->GetData<ArtifactSetInfo>(_artifactSetId) : nullptr;
}

void UIArtifactSet::ShowArtifactSet(int s) {
    DataManager* data = homeui::Data();
    const int sets = data ? data->ArtifactSetCount() : 0;
    // An index out of range leaves the current set on screen, so PrevSet on set 0 does nothing.
    // Without data there are 0 sets and every index is refused, which is why data is used below
    // without a null check.
    if (s < 0 || s >= sets) return;
    _artifactSetId = s;
    _selected = -1;
    homeui::Show(heroSelected, false);
    homeui::Show(exchangeObj, false);
    homeui::Show(leftArrow, s > 0);
    homeui::Show(rightArrow, s < sets - 1);
    homeui::SetText(clueTitle, "");
    homeui::SetText(clue, "");
    homeui::Show(clueHint, true);
    const ArtifactSetInfo* set = Set();
    const Account4* account = homeui::Account();
    bool complete = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const bool used = set && i < set->artifacts.size();
        items[i]->Object()->SetActive(used);
        if (!used) continue;
        const std::string& key = set->artifacts[i];
        const int id = data->GetId<ArtifactInfo>(key);
        const ArtifactInfo* artifact = id >= 0 ? data->GetData<ArtifactInfo>(id) : nullptr;
        const int c = account ? account->GetArtifactRecord(key) : 0;
        // An artifact without a record needs 0 pieces, so it does not hold back completion.
        const int max = artifact ? artifact->shardRequired : 0;
        items[i]->Refresh(id, max, c);
        // One used item short of its requirement is enough to make the set incomplete, for example
        // 4 pieces of 5.
        complete = complete && c >= max;
    }
    const ShardInfo* shard = set ? data->GetData<ShardInfo>(set->shard) : nullptr;
    const int n = shard ? homeui::ShardCount(shard->key) : 0;
    homeui::SetKeyText(artifactSetName, set ? set->name : std::string());
    for (eng::Image* picture : shardImages)
        homeui::SetIcon(picture, shard ? AssetBundleLoader::GetShardIcon(shard->texture) : nullptr);
    homeui::Show(tileButtonObj, !complete);
    homeui::Show(exchangeButtonObj, complete);
    if (!complete) {
        homeui::SetUsable(tileButton, n > 0);
        homeui::SetText(tileInfo, std::to_string(n));
    } else {
        homeui::SetUsable(exchangeButton, n > 0);
        homeui::SetText(exchangeCoinCnt, std::to_string((shard ? shard->price : 0) * n));
        homeui::SetText(exchangeShardCnt, std::to_string(n));
    }
    // Both lists are indexed by set, so at most one picture per list is shown, and completion
    // decides which of the two lists it comes from.
    for (std::size_t k = 0; k < lockedCharacters.size(); ++k)
        homeui::Show(lockedCharacters[k], static_cast<int>(k) == s && !complete);
    for (std::size_t k = 0; k < unlockedCharacters.size(); ++k)
        homeui::Show(unlockedCharacters[k], static_cast<int>(k) == s && complete);
}

void UIArtifactSet::HighlightItem(int i) {
    _selected = i;
    // An i that matches no index, such as -1, turns the highlight off on all items.
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k]) items[k]->SetHighlight(static_cast<int>(k) == i);
}

void UIArtifactSet::ClickItem(int i) {
    if (i < 0 || i >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(i)]) return;
    UIArtifactItem* item = items[static_cast<std::size_t>(i)];
    DataManager* data = homeui::Data();
    const ArtifactInfo* artifact = data && item->ArtifactId() >= 0 ? data->GetData<ArtifactInfo>(item->ArtifactId()) : nullptr;
    // An item without an artifact returns before anything changes, so the earlier clue and
    // highlight stay.
    if (!artifact) return;
    HighlightItem(i);
    homeui::Show(heroSelected, false);
    homeui::Show(clueHint, false);
    homeui::SetText(clueTitle, Localize(artifact->title));
    // The story is localized before it is cut, because the reveal counts characters of the
    // displayed text, not of its key.
    homeui::SetText(clue, RevealClue(Localize(artifact->story), item->Progress()));
}

void UIArtifactSet::ClickeHero() {
    const ArtifactSetInfo* set = Set();
    DataManager* data = homeui::Data();
    const HeroInfo* hero = set && data ? data->GetData<HeroInfo>(set->player) : nullptr;
    if (!hero) return;
    const Account4* account = homeui::Account();
    const StringList unlocked = account ? account->UnlockedArtifactSet() : nullptr;
    const bool known = unlocked && std::find(unlocked->begin(), unlocked->end(), StoredString(set->key)) != unlocked->end();
    homeui::SetText(clueTitle, Localize(hero->name));
    // A hero's story is all or nothing: 1 gives the full text, 0 one question mark per character.
    // The name above is shown either way.
    homeui::SetText(clue, RevealClue(Localize(hero->story), known ? 1.0f : 0.0f));
    homeui::Show(heroSelected, true);
    homeui::Show(clueHint, false);
    // Clears the mark left by ClickItem, so an artifact and the hero are not marked together.
    HighlightItem(-1);
}

void UIArtifactSet::UseShard() {
    homeui::Issue(cmd::UseShards{_artifactSetId, 1});
    ShowArtifactSet(_artifactSetId);
}

void UIArtifactSet::OnClickExchange() {
    const ArtifactSetInfo* set = Set();
    DataManager* data = homeui::Data();
    const ShardInfo* shard = set && data ? data->GetData<ShardInfo>(set->shard) : nullptr;
    if (!shard) return;
    const int n = homeui::ShardCount(shard->key);
    // The values go in as shard count, shard name and total coins: 3 shards at a price of 50 pass
    // 3, the name and 150.
    SetLocalizedText(exchangeText, "ids_exchange", {std::to_string(n), Localize(shard->name), std::to_string(n * shard->price)});
    ShowExchangeDialog(1);
}

void UIArtifactSet::ShardToCion() {
    const ArtifactSetInfo* set = Set();
    if (!set) return;
    // The event carries the shard's id, not a count or a price.
    homeui::Raise(EventNames::ExchangeShard, EventArgs1Int(set->shard));
    // The redraw also closes the confirmation, since ShowArtifactSet hides exchangeObj.
    ShowArtifactSet(_artifactSetId);
}

void UIArtifactSet::ShowExchangeDialog(int v) { homeui::Show(exchangeObj, v > 0); }

bool UIArtifactSet::OnTutorialUseShard(const EventArgs& args) {
    // The step names a shard; its shards go to the first set made of that shard.
    DataManager* data = homeui::Data();
    // Without data the id is -1 and the loop is skipped, so data is never null inside it.
    const int shard = data ? data->GetId<ShardInfo>(args.Str(0)) : -1;
    for (int s = 0; shard >= 0 && s < data->ArtifactSetCount(); ++s) {
        const ArtifactSetInfo* set = data->GetData<ArtifactSetInfo>(s);
        if (set && set->shard == shard) {
            homeui::Issue(cmd::UseShards{s, 1});
            // Redraws the set on screen, which need not be s, the one that was given the shards.
            ShowArtifactSet(_artifactSetId);
            break;
        }
    }
    return false;
}

}  // namespace cq
