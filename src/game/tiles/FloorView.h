// The floor on screen: every room of the current layout drawn as a small box seen from the front, in
// the tile set's colours, from the state of its cell and what the floor's events showed in it (doors
// opening, the cards' models, monsters' numbers, notices, loot), the darkness as light runs low, and the
// hand-off of taps and long presses on rooms to the command seam.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "game/command/Command.h"
#include "game/tiles/LevelCamera.h"
#include "game/tiles/RoomPainter.h"
#include "game/tiles/TileRenderer.h"

namespace eng {
class GameObject;
}

namespace cq {

struct CardInfo;
class EventArgs;
class TileController;

class FloorView final : public eng::Component, public eng::PointerHandler {
public:
    // Material name to colour, as the tile sets author them; unknown names fall back to a neutral rock.
    using Palette = std::unordered_map<std::string, eng::Color>;
    // What a room tap or long press is handed to; its answer is the refusal. By default the screen's seam.
    using Issuer = std::function<std::string(const cmd::Command&)>;

    // A press released before this is a tap; one held this long asks for the room's detail.
    static constexpr float kTapSeconds = 0.3f;
    static constexpr float kDetailSeconds = 0.5f;

    // Reads a tile set's colour file: {"noise": 0.06, "textures": {"name": "#RRGGBB", ...}}. False, with
    // the fault naming the field, when it is not one.
    static bool ReadPalette(const std::string& json, Palette& palette, std::string& fault);

    // The floor on screen: the first view awake, until it goes.
    static FloorView* Current();
    // A room's rectangle in screen pixels; false when the floor has no room at that cell.
    bool RoomRect(int x, int y, eng::Rect& screen) const;
    // The camera as the floor is drawn now on a screen of that size (nothing to fit: a zero camera).
    LevelCamera Camera(eng::Vec2 screen) const;

    void SetIssuer(Issuer issuer) { _issuer = std::move(issuer); }
    // A tap on a room, as the player's finger gives it (the tutorial's pointers tap for the player);
    // answers the refusal, empty when it was taken.
    std::string Tap(int x, int y);
    // What one room shows, or none (tests and the room detail read it).
    const TileRenderer* Room(int x, int y) const;
    // Whether the floor changes from frame to frame now (doors, notices, effects, darkness pulsing).
    bool Animating() const { return _animating; }

    void OnPointerDown(const eng::PointerEventData& data) override;
    void OnPointerUp(const eng::PointerEventData& data) override;
    void OnBeginDrag(const eng::PointerEventData& data) override;
    void OnDrag(const eng::PointerEventData& data) override;

    // Under the interface, whichever scene loaded first.
    int DrawOrder() const override { return -100; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Draw(eng::Canvas& canvas) override;

private:
    enum class Look { Closed, Open, Guarded, Entered, Rock };
    using Listener = std::function<bool(const EventArgs&)>;
    // A room at rest, painted once: what it was painted for.
    struct Picture {
        eng::TexturePtr texture;
        int look = 0;
        float side = 0;
        eng::Vec2 tilt;
        std::string palette;
    };
    struct Press {
        bool active = false;
        bool click = false;
        float timer = 0;
        int x = 0, y = 0;
        int finger = -1;
    };

    void Listen();
    void LoadPalette();
    // The texture of a room's part, with the tint of the room's value change; none for a flat part.
    const eng::Texture* TextureOf(const TileController& node, int part, eng::Color& tint) const;
    void Collect(std::vector<const TileController*>& nodes) const;
    LevelCamera Fit(eng::Vec2 screen, const std::vector<const TileController*>& nodes) const;
    eng::Rect FloorArea(eng::Vec2 screen) const;
    bool RoomAt(eng::Vec2 screen, int& x, int& y) const;
    bool HasRoom(int x, int y) const;
    TileRenderer* Renderer(int x, int y);

    // The handlers of the floor's events, each ending the dispatch when it was about a room of the floor.
    bool OnEnterFloor();
    bool OnTileFlipped(int x, int y);
    bool OnTileExplored(int x, int y);
    bool OnLeftBattle(int x, int y);
    bool OnNotice(int x, int y, eng::TexturePtr icon, std::string text, std::string extra);
    bool OnAddLoot(int item, int x, int y);
    bool OnRemoveLoot(int item, int x, int y);
    void UpdateBlocks(int skipX, int skipY);
    void SetSelectMode(bool targetsOnly);
    void PlayEffect(const std::string& name, int x, int y);
    // Hands a room's tap or long press on; answers the refusal.
    std::string Issue(const cmd::Command& command);
    // Ends the press in progress; on a release, a press still short enough is a tap, and any detail closes.
    void EndPress(bool release);
    void DropLoot();

    eng::TexturePtr Icon(int kind, const std::string& key) const;
    static const CardInfo* CardOf(int x, int y);
    eng::TexturePtr ModelOf(int x, int y) const;
    eng::Color Material(const TileController& node, int part, eng::Color fallback) const;
    RoomPainter::Colours ColoursOf(const TileController& node) const;
    void DrawRoom(eng::Canvas& canvas, const eng::Rect& r, const TileController& node, Look look, bool hero,
                  const TileRenderer* room) const;
    // The walls, door and (given) model of a room, on any canvas.
    void PaintWalls(eng::Canvas& canvas, const eng::Rect& r, const TileController& node, Look look,
                    const RoomPainter::Scene& scene, const eng::TexturePtr& model, const TileRenderer* room) const;
    void DrawModel(eng::Canvas& canvas, const eng::Rect& r, const RoomPainter::Scene& scene, const eng::Texture& model,
                   const TileRenderer* room) const;
    void DrawOverlay(eng::Canvas& canvas, const eng::Rect& r, const TileRenderer& room) const;
    static void PaintShades(eng::Canvas& canvas, const eng::Rect& r, bool blocked, bool dimmed);
    void DrawNotices(eng::Canvas& canvas, const eng::Rect& r, const TileRenderer& room) const;
    void DrawDarkness(eng::Canvas& canvas) const;

    Palette _palette;
    // The tile set's made textures by material (walls and doors), read with the palette.
    std::unordered_map<std::string, eng::TexturePtr> _textures;
    std::string _paletteOf;  // the tile set the palette was read for
    std::map<std::pair<int, int>, TileRenderer> _rooms;
    mutable std::map<std::pair<int, int>, Picture> _pictures;
    mutable std::map<std::pair<int, std::string>, eng::TexturePtr> _icons;
    std::vector<std::pair<std::string_view, Listener>> _listeners;
    std::vector<eng::GameObject*> _lootObjects;
    Issuer _issuer;
    Press _press;
    eng::Vec2 _scroll;
    float _pulse = 0;
    bool _selecting = false;  // an item waits for a target
    bool _animating = false;
};

}  // namespace cq
