// The floor on screen: every room of the current layout drawn as a small box seen from the front, in
// the tile set's colours, from the state of its cell (door closed, open, entered, rock), and the hand-off
// of taps and long presses on rooms to the command seam.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "game/command/Command.h"
#include "game/tiles/LevelCamera.h"

namespace cq {

class EventArgs;
class TileController;
class MapManager;

class FloorView final : public eng::Component, public eng::PointerHandler {
public:
    // Material name to colour, as the tile sets author them; unknown names fall back to a neutral rock.
    using Palette = std::unordered_map<std::string, eng::Color>;
    // What a room tap or long press is handed to (the command seam's Issue); its answer is the refusal.
    using Issuer = std::function<std::string(const cmd::Command&)>;

    // Reads a tile set's colour file: {"noise": 0.06, "textures": {"name": "#RRGGBB", ...}}. False, with
    // the fault naming the field, when it is not one.
    static bool ReadPalette(const std::string& json, Palette& palette, std::string& fault);

    // Model or icon name (a card's model path, an item's icon) to the emoji that stands for it.
    using Models = std::unordered_map<std::string, std::string>;
    // Reads one group of an icon list, {"events": {"name": "emoji", ...}, "ui_items": {...}, ...}: the
    // card models are "events", the item icons "ui_items".
    static bool ReadEmoji(const std::string& json, std::string_view group, Models& emoji, std::string& fault);

    void SetPalette(Palette palette) { _palette = std::move(palette); }
    void SetModels(Models models) { _models = std::move(models); }
    void SetItemIcons(Models icons) { _itemIcons = std::move(icons); }
    void SetIssuer(Issuer issuer) { _issuer = std::move(issuer); }

    // The floor on screen: the first view awake, until it goes.
    static FloorView* Current();
    // A room's rectangle in screen pixels; false when the floor has no room at that cell.
    bool RoomRect(int x, int y, eng::Rect& screen) const;

    // The camera for the current layout on a screen of that size (nothing to fit: a zero camera).
    LevelCamera Camera(eng::Vec2 screen) const;

    // Under the interface, whichever scene loaded first.
    int DrawOrder() const override { return -100; }

    void OnPointerClick(const eng::PointerEventData& data) override;
    void OnLongPress(const eng::PointerEventData& data) override;
    void OnPointerUp(const eng::PointerEventData& data) override;

protected:
    // Follows the monsters of the floor from the battle events, for their badges.
    void Awake() override;
    void OnDestroy() override;
    void Draw(eng::Canvas& canvas) override;

private:
    // Guarded: face up but not to be entered while a monster stands beside it.
    enum class Look { Closed, Open, Guarded, Entered, Rock };
    struct Monster {
        int hp = 0;
        int atk = 0;
    };
    using Listener = std::function<bool(const EventArgs&)>;
    // The colours of the floor's tile set, read from its archive the first time the floor shows it.
    void LoadPalette();
    void Collect(std::vector<const TileController*>& nodes) const;
    static LevelCamera Fit(eng::Vec2 screen, const std::vector<const TileController*>& nodes);
    // The room under a screen point, or false between rooms.
    bool RoomAt(eng::Vec2 screen, int& x, int& y) const;
    eng::Color Material(const TileController& node, int part, eng::Color fallback) const;
    void DrawRoom(eng::Canvas& canvas, const LevelCamera& camera, const TileController& node, Look look,
                  bool hero, const std::string* model) const;
    bool BesideMonster(int x, int y) const;
    void DrawBadges(eng::Canvas& canvas, const eng::Rect& room, const Monster& monster) const;
    void DrawLoot(eng::Canvas& canvas, const eng::Rect& room, int x, int y) const;

    Palette _palette;
    std::string _paletteOf;  // the tile set the palette was read for
    Models _models;
    Models _itemIcons;
    std::map<std::pair<int, int>, Monster> _monsters;
    std::vector<std::pair<std::string_view, Listener>> _listeners;
    Issuer _issuer;
    bool _detailShown = false;
    int _detailX = 0;
    int _detailY = 0;
};

}  // namespace cq
