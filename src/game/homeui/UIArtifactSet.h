// The artifact collection: one set at a time (arrows step through the sets), each artifact with its
// pieces and its clue, the set's hero (locked until the set is complete), and the set's shards, which
// either become pieces of the set's unfinished artifacts or, once the set is complete, are sold for
// coins behind a confirmation.
//
// Authored fields: those of UIPanel, "artifactSetName", "tileInfo", "exchangeCoinCnt",
// "exchangeShardCnt", "clueTitle", "clue", "exchangeText" {"ref"} (Text), "leftArrow", "rightArrow",
// "tileButtonObj", "exchangeButtonObj", "heroSelected", "exchangeObj" {"ref"}, "tileButton",
// "exchangeButton" {"ref"} (Button), "shardImages" [{"ref"}] (Image), "items" [{"ref"}]
// (UIArtifactItem), "lockedCharacters", "unlockedCharacters" [{"ref"}] (one per set), "clueHint"
// {"ref"} (optional: shown while no clue is, saying how to read one). Messages for
// buttons: "ShowSet" (index), "PrevSet", "NextSet", "UseShard", "OnClickExchange", "ShardToCion",
// "ShowExchangeDialog" (0 hides), "ClickeHero".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

struct ArtifactSetInfo;
class UIArtifactItem;

class UIArtifactSet final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void ShowArtifactSet(int s);
    void ClickItem(int i);
    void ClickeHero();
    void UseShard();
    void OnClickExchange();
    void ShardToCion();
    void ShowExchangeDialog(int v);
    bool OnTutorialUseShard(const EventArgs& args);

    int ArtifactSetId() const { return _artifactSetId; }
    int Selected() const { return _selected; }
    const std::vector<UIArtifactItem*>& Items() const { return items; }

    eng::Text* artifactSetName = nullptr;
    eng::GameObject* leftArrow = nullptr;
    eng::GameObject* rightArrow = nullptr;
    std::vector<eng::Image*> shardImages;
    eng::GameObject* tileButtonObj = nullptr;
    eng::Button* tileButton = nullptr;
    eng::Text* tileInfo = nullptr;
    eng::GameObject* exchangeButtonObj = nullptr;
    eng::Button* exchangeButton = nullptr;
    eng::Text* exchangeCoinCnt = nullptr;
    eng::Text* exchangeShardCnt = nullptr;
    eng::Text* clueTitle = nullptr;
    eng::Text* clue = nullptr;
    eng::GameObject* heroSelected = nullptr;
    std::vector<UIArtifactItem*> items;
    std::vector<eng::GameObject*> lockedCharacters;
    std::vector<eng::GameObject*> unlockedCharacters;
    eng::GameObject* exchangeObj = nullptr;
    eng::Text* exchangeText = nullptr;
    eng::GameObject* clueHint = nullptr;

private:
    const ArtifactSetInfo* Set() const;
    void HighlightItem(int i);

    int _artifactSetId = 0;
    int _selected = -1;
    BusListeners _listeners;
};

// The first ⌊p × L⌋ characters of `story` (L its length in characters) followed by ⌊(1 − p) × L⌋ "?": as
// much of a clue as the pieces collected reveal.
std::string RevealClue(const std::string& story, float p);

}  // namespace cq
