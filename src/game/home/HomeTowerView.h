// The home on screen: the tower of floors drawn from the home scene's controllers, floor 0 at the foot
// and each further floor above, six rooms a floor in the dungeon's 2.5D style (locked rooms rubble behind
// boards, rooms being cleared under scaffolding with their countdown, finished rooms lit, with their
// artifact), floors under construction behind scaffolding with their countdown, the roof, and the
// build-next-floor sign. The tower scrolls over its floors; taps on rooms and signs go to their controls.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Fling.h"
#include "engine/ui/Pointer.h"

namespace cq {

class HomeSceneController;

class HomeTowerView final : public eng::Component, public eng::PointerHandler {
public:
    // The tower on screen, or none.
    static HomeTowerView* Current();
    // Where an artifact's picture comes from (by artifact key); the archives live above this layer.
    using IconSource = std::function<eng::TexturePtr(const std::string& artifact)>;
    static void SetIconSource(IconSource source);

    void ReadFields(eng::FieldReader& reader) override;

    // ---- scrolling: how far the view has risen above the foot of the tower, in reference pixels ----
    void SetScroll(float referencePixels);
    float Scroll() const { return _scroll; }
    // The highest scroll that still shows something: the roof and the build sign at the top of the view.
    float MaxScroll() const;

    // ---- where things are, in screen pixels (for taps, the bot and the panels over the tower) ----
    // The band of the screen the tower is drawn in, between the top bar and the bottom buttons.
    eng::Rect Viewport() const;
    // A room's rectangle; false when the floor or room does not exist.
    bool RoomRect(int floor, int cell, eng::Rect& screen) const;
    // A whole floor's rectangle (its six rooms and its name plate).
    bool FloorRect(int floor, eng::Rect& screen) const;
    // The build-next-floor sign; false while it is hidden.
    bool BuildRect(eng::Rect& screen) const;
    // Scrolls so that the floor stands in the middle of the view (as far as the tower allows).
    void ShowFloor(int floor);

    void OnPointerClick(const eng::PointerEventData& data) override;
    void OnBeginDrag(const eng::PointerEventData& data) override;
    void OnDrag(const eng::PointerEventData& data) override;
    // The tower glides on after a flick and slows to a stop, as lists do on a phone.
    void OnEndDrag(const eng::PointerEventData& data) override;
    bool WantsDrag() const override { return true; }

    // Authored: the reference pixels kept free above the tower (the top bar) and below it (the buttons).
    float topMargin = 148.0f;
    float bottomMargin = 164.0f;
    // Authored: the least width the view is laid out in, as the home's panels over it are, so that at a
    // large interface scale on a phone the tower stays whole between the screen's edges.
    float minWidth = 540.0f;
    // Authored: the pictographs of a floor being built and of a room being cleared.
    std::string buildingIcon = "\xF0\x9F\x8F\x97\xEF\xB8\x8F";
    std::string clearingIcon = "\xF0\x9F\xA7\xB9";

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Draw(eng::Canvas& canvas) override;

private:
    const HomeSceneController* Scene() const;
    float PixelScale() const;
    eng::Rect FloorBand(int floor) const;
    void DrawFloor(eng::Canvas& canvas, int floor) const;
    void DrawRoom(eng::Canvas& canvas, int floor, int cell) const;
    void DrawRoof(eng::Canvas& canvas) const;
    eng::TexturePtr Icon(const std::string& artifact) const;

    float _scroll = 0;
    float _dragStartScroll = 0;
    bool _dragging = false;
    eng::Fling _fling;
    mutable std::map<std::string, eng::TexturePtr> _icons;
    static inline IconSource _iconSource;
};

}  // namespace cq
