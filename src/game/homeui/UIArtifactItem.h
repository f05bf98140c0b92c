// One artifact of the set on show in the collection: its icon tinted by how far it is collected
// (nothing, partly, complete), the pieces as "c/max", and the share of its story the player may read.
// When the artifact completes, its effects play.
//
// Authored fields: "highlight" {"ref"}, "icon" {"ref"} (Image), "count" {"ref"} (Text), "progress" (3
// colours: nothing collected, partly, complete), "particles" [{"ref"}] (ParticleBurst, optional).
// Message for buttons: "ClickItem" (the collection shows this artifact's clue).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class GameObject;
class Image;
class ParticleBurst;
class Text;
}  // namespace eng

namespace cq {

class EventArgs;
class UIArtifactSet;

class UIArtifactItem final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Refresh(int artifact, int max, int c);
    // Forgets the artifact and empties the icon.
    void Clear();
    void SetHighlight(bool on);
    bool OnArtifactComplete(const EventArgs& args);

    void SetCollection(UIArtifactSet* set, int index) {
        _set = set;
        _index = index;
    }
    int ArtifactId() const { return _artifactId; }
    float Progress() const { return _progress; }
    // The tint of the icon for the pieces collected.
    eng::Color IconColor() const { return _tint; }
    const std::string& CountText() const;

    eng::GameObject* highlight = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* count = nullptr;
    std::array<eng::Color, 3> progress{eng::Color::Black(), eng::Color{128, 128, 128, 255}, eng::Color::White()};
    std::vector<eng::ParticleBurst*> particles;

private:
    int _artifactId = -1;
    float _progress = 0;
    eng::Color _tint = eng::Color::White();
    UIArtifactSet* _set = nullptr;
    int _index = 0;
    BusListeners _listeners;
};

}  // namespace cq
