/*
 * Draws the tower into a scrollable viewport and turns taps and drags there into calls on the
 * scene, floor and cell controllers. FloorBand is the root of the layout: it maps a floor number
 * and the scroll to a screen rectangle, and the rooms, roof and build sign are placed from it.
 * Drawing and hit testing use the same rectangles, so a change to one moves both. Scroll and
 * layout sizes are in reference pixels and become screen pixels through PixelScale. Floor and room
 * state is read from the controllers at each use, not copied.
 */
#include "game/home/HomeTowerView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "game/home/HomeCellController.h"
#include "game/home/HomeFloorController.h"
#include "game/home/HomeSceneController.h"
#include "game/localization/L10n.h"

namespace cq {

namespace {

// Set by the view that woke last; OnDestroy clears it only if it still points to the view being
// destroyed.
HomeTowerView* g_current = nullptr;

// Reference pixels of the tower's parts.
constexpr float kTowerWidth = 508;
constexpr float kWall = 8;      // the tower's outer wall on each side
constexpr float kGap = 4;       // between rooms
constexpr float kSlab = 10;     // the stone slab under a floor's rooms
constexpr float kPlate = 30;    // the name plate over a floor's rooms
constexpr float kGround = 28;   // the ground the tower stands on
constexpr float kRoof = 74;
constexpr float kSign = 70;     // the build sign above the roof

constexpr eng::Color kNight = eng::Color::Rgb(0x13161D);
constexpr eng::Color kSlate = eng::Color::Rgb(0x232834);
constexpr eng::Color kSlateLight = eng::Color::Rgb(0x2E3442);
constexpr eng::Color kLantern = eng::Color::Rgb(0xF2A93B);
constexpr eng::Color kInk = eng::Color::Rgb(0x2B2118);
constexpr eng::Color kText = eng::Color::Rgb(0xF3EBDD);
constexpr eng::Color kTextDim = eng::Color::Rgb(0xA9A293);
// The danger red lightened enough to read on the slate of an outlined tag.
constexpr eng::Color kDangerOnSlate = eng::Color::Rgb(0xFF6B5C);
constexpr eng::Color kGold = eng::Color::Rgb(0xE8C35A);
constexpr eng::Color kStone = eng::Color::Rgb(0x6B6258);
constexpr eng::Color kPlaster = eng::Color::Rgb(0xC9AE86);
constexpr eng::Color kWood = eng::Color::Rgb(0x7A5434);
constexpr eng::Color kBeam = eng::Color::Rgb(0x4A3626);
constexpr eng::Color kRubble = eng::Color::Rgb(0x3B3631);
constexpr eng::Color kPlank = eng::Color::Rgb(0x9A7446);
constexpr eng::Color kPole = eng::Color::Rgb(0xB08A55);
constexpr eng::Color kRoofTile = eng::Color::Rgb(0x7C3B2E);

// A factor above 1 lightens and one below darkens; alpha is kept. The clamp matters for bright
// channels, because a float beyond 255 has no defined conversion to a byte. The fraction is cut
// off: 107 at 0.8 gives 85.
eng::Color Scaled(eng::Color c, float f) {
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
eng::Color WithAlpha(eng::Color c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

// A negative distance grows the rectangle, which DrawRoof uses for the window frame.
eng::Rect Inset(const eng::Rect& r, float d) { return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}; }

std::string Text(const std::string& key) { return L10n::Table().Item(key); }

// The text stays on one line with markup off, so callers must give a box wide enough for it.
void Label(eng::Canvas& canvas, const std::string& text, const eng::Rect& box, float size, eng::Color colour,
           eng::HAlign align = eng::HAlign::Center) {
    eng::TextStyle style;
    style.size = size;
    style.color = colour;
    style.align = align;
    style.valign = eng::VAlign::Middle;
    style.wrap = false;
    style.richText = false;
    canvas.DrawText(text, box, style);
}

// A thin bar filled from the left: the countdowns' progress.
void Bar(eng::Canvas& canvas, const eng::Rect& r, float fill) {
    canvas.FillRoundedRect(r, r.h / 2, WithAlpha(kNight, 200));
    // The fill is never narrower than the bar is high, so its rounded ends keep their shape. At
    // scale 1 a floor's bar is 208 wide and 6 high: a fill of 0.01 would be about 2 wide and is
    // drawn as 6.
    if (fill > 0) canvas.FillRoundedRect({r.x, r.y, std::max(r.h, r.w * std::clamp(fill, 0.0f, 1.0f)), r.h}, r.h / 2, kLantern);
}

// Poles and a cross brace in front of something being built.
void Scaffold(eng::Canvas& canvas, const eng::Rect& r, float s) {
    // At small scales the poles stay at least 2 screen pixels thick.
    const float pole = std::max(2.0f, 4 * s);
    for (float at : {0.08f, 0.5f, 0.92f}) canvas.FillRect({r.x + r.w * at - pole / 2, r.y, pole, r.h}, kPole);
    for (float at : {0.3f, 0.75f}) canvas.FillRect({r.x, r.y + r.h * at, r.w, pole}, Scaled(kPole, 0.85f));
    // The braces are diagonals of a box 0.42 of the width by 0.45 of the height. For a floor body
    // of 492 by 92 that makes a length of about 211 and an angle of about 11 degrees. Each bar is
    // laid out level around its middle and then turned, the second by the opposite angle.
    const float len = std::hypot(r.w * 0.42f, r.h * 0.45f);
    const float deg = std::atan2(r.h * 0.45f, r.w * 0.42f) * 180.0f / 3.14159265f;
    canvas.FillRectRotated({r.x + r.w * 0.29f - len / 2, r.y + r.h * 0.52f - pole / 2, len, pole}, deg, Scaled(kPole, 0.7f));
    canvas.FillRectRotated({r.x + r.w * 0.71f - len / 2, r.y + r.h * 0.52f - pole / 2, len, pole}, -deg, Scaled(kPole, 0.7f));
}

// The room as a small box seen from the front, in the home's warm plaster and wood.
void Box(eng::Canvas& canvas, const eng::Rect& r, eng::Color back, eng::Color floor, eng::Color ceiling, eng::Color side) {
    // The back wall leaves 16% free on the left, right and top but 22% at the bottom, so the floor
    // looks deeper than the ceiling. The four quads below join its corners to the outer ones and
    // fill the rest of the rectangle.
    const eng::Rect b{r.x + r.w * 0.16f, r.y + r.h * 0.16f, r.w * 0.68f, r.h * 0.62f};
    const eng::Vec2 tl{r.x, r.y}, tr{r.Right(), r.y}, br{r.Right(), r.Bottom()}, bl{r.x, r.Bottom()};
    const eng::Vec2 btl{b.x, b.y}, btr{b.Right(), b.y}, bbr{b.Right(), b.Bottom()}, bbl{b.x, b.Bottom()};
    canvas.FillRect(b, back);
    canvas.FillQuad({tl, tr, btr, btl}, ceiling);
    canvas.FillQuad({bbl, bbr, br, bl}, floor);
    canvas.FillQuad({tl, btl, bbl, bl}, side);
    // The right wall is darker than the left, which gives the box a lit side.
    canvas.FillQuad({btr, tr, br, bbr}, Scaled(side, 0.82f));
}

// A price on a tag: lantern-filled when the coins reach it, an outline with the price in red when not.
void PriceTag(eng::Canvas& canvas, const eng::Rect& tag, const std::string& price, bool affordable, float size, float s) {
    if (affordable) {
        canvas.FillRoundedRect(tag, tag.h / 2, kLantern);
    } else {
        // The outline is made of two fills, the inner one 2 reference pixels smaller on each side.
        // Its radius shrinks by the same amount, so the border keeps an even width around the
        // ends.
        canvas.FillRoundedRect(tag, tag.h / 2, kText);
        canvas.FillRoundedRect(Inset(tag, 2 * s), tag.h / 2 - 2 * s, kSlate);
    }
    // An empty price draws the bare tag; the build sign uses this to place its own two texts.
    if (!price.empty()) Label(canvas, price, tag, size, affordable ? kInk : kDangerOnSlate);
}

}  // namespace

HomeTowerView* HomeTowerView::Current() { return g_current; }

// The source has to be in place before a room with an artifact is first drawn, since Icon
// remembers an empty answer too.
void HomeTowerView::SetIconSource(IconSource source) { _iconSource = std::move(source); }

void HomeTowerView::ReadFields(eng::FieldReader& reader) {
    reader.Field("topMargin", topMargin);
    reader.Field("bottomMargin", bottomMargin);
    reader.Field("minWidth", minWidth);
    reader.Field("buildingIcon", buildingIcon);
    reader.Field("clearingIcon", clearingIcon);
}

void HomeTowerView::Awake() {
    g_current = this;
    eng::PointerRouter::SetWorldHandler(this);
}

void HomeTowerView::OnDestroy() {
    // The check covers a newer view that woke before this one was destroyed; its pointer must
    // stay.
    if (g_current == this) g_current = nullptr;
    // The next scene's world (a dungeon floor) may already have taken the taps.
    if (eng::PointerRouter::WorldHandler() == this) eng::PointerRouter::SetWorldHandler(nullptr);
}

const HomeSceneController* HomeTowerView::Scene() const { return HomeSceneController::Instance(); }

// Screen pixels for one reference pixel. Layout multiplies by it; drag distances and the viewport
// height are divided by it to get back to scroll units.
float HomeTowerView::PixelScale() const { return eng::UiScaleAtLeast(eng::RectTransform::ScreenSize(), minWidth); }

// The screen between the two margins, over its full width. On a screen 1600 high at scale 2,
// margins of 100 and 150 give a top of 200 and a height of 1100. Margins taller than the screen
// give height 0, which Draw treats as nothing to show.
eng::Rect HomeTowerView::Viewport() const {
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    const float s = PixelScale();
    return {0, topMargin * s, screen.x, std::max(0.0f, screen.y - (topMargin + bottomMargin) * s)};
}

// The scroll range is the tower's full height less the visible part, both in reference pixels. Ten
// floors of 132 make 28 + 1320 + 74 + 70 = 1492; with 1000 visible, the scroll ends at 492. A
// tower that fits does not scroll.
float HomeTowerView::MaxScroll() const {
    const HomeSceneController* scene = Scene();
    const int floors = scene ? scene->FloorCount() : 0;
    const float tall = kGround + static_cast<float>(floors) * (scene ? scene->FloorHeight() : 0) + kRoof + kSign;
    return std::max(0.0f, tall - Viewport().h / PixelScale());
}

// Dragging, gliding and ShowFloor all set the scroll through here, so it stays in range whatever
// they ask for.
void HomeTowerView::SetScroll(float referencePixels) { _scroll = std::clamp(referencePixels, 0.0f, MaxScroll()); }

// Puts the floor's middle at the viewport's middle. Floor 4 at height 132 has its middle at 28 +
// 4.5 * 132 = 622, so with 1000 visible the scroll becomes 122. For the lowest floors the result
// is negative and the clamp leaves the foot in view.
void HomeTowerView::ShowFloor(int floor) {
    const HomeSceneController* scene = Scene();
    if (!scene) return;
    const float middle = kGround + (static_cast<float>(floor) + 0.5f) * scene->FloorHeight();
    SetScroll(middle - Viewport().h / PixelScale() / 2);
}

// The floor number is deliberately unchecked here: passing the floor count gives the band above
// the top floor, whose bottom edge is the roof's base. DrawRoof and BuildRect depend on that.
eng::Rect HomeTowerView::FloorBand(int floor) const {
    const HomeSceneController* scene = Scene();
    const float s = PixelScale();
    const float h = scene ? scene->FloorHeight() : 0;
    const eng::Rect vp = Viewport();
    // Screen y grows downwards, so higher floors subtract and a larger scroll pushes the tower
    // down. With a viewport bottom of 1200, scale 1 and scroll 0, floor 2 has its bottom at 1200 -
    // 28 - 264 = 908.
    const float bottom = vp.Bottom() + (_scroll - kGround - static_cast<float>(floor) * h) * s;
    return {vp.x + vp.w / 2 - kTowerWidth / 2 * s, bottom - h * s, kTowerWidth * s, h * s};
}

// The checked form of FloorBand, for floors that have a controller slot; on false the rectangle is
// left untouched.
bool HomeTowerView::FloorRect(int floor, eng::Rect& screen) const {
    const HomeSceneController* scene = Scene();
    if (!scene || floor < 0 || floor >= scene->FloorCount()) return false;
    screen = FloorBand(floor);
    return true;
}

bool HomeTowerView::RoomRect(int floor, int cell, eng::Rect& screen) const {
    if (cell < 0 || cell >= HomeFloorController::kCells) return false;
    eng::Rect band;
    if (!FloorRect(floor, band)) return false;
    const float s = PixelScale();
    // Walls and gaps come off first: 508 - 16 - 20 = 472, so each of the six rooms is about 78.7
    // wide. Cell 1 then starts about 90.7 from the band's left edge. The height is what the plate
    // and slab leave, 92 of 132.
    const float w = (kTowerWidth - 2 * kWall - (HomeFloorController::kCells - 1) * kGap) / HomeFloorController::kCells;
    screen = {band.x + (kWall + static_cast<float>(cell) * (w + kGap)) * s, band.y + kPlate * s, w * s,
              band.h - (kPlate + kSlab) * s};
    return true;
}

bool HomeTowerView::BuildRect(eng::Rect& screen) const {
    const HomeSceneController* scene = Scene();
    if (!scene || !scene->BuildShown()) return false;
    const float s = PixelScale();
    const eng::Rect top = FloorBand(scene->FloorCount());
    const float w = 300 * s;
    // At scale 1 the sign reaches from 140 down to 88 above the roof's base. The ridge is at 74
    // and the chimney top at 84, so it clears both. MaxScroll reserves kSign for it even while it
    // is hidden.
    screen = {top.x + top.w / 2 - w / 2, top.Bottom() - (kRoof + kSign) * s + 4 * s, w, 52 * s};
    return true;
}

void HomeTowerView::OnBeginDrag(const eng::PointerEventData&) {
    // The drag is measured from this starting scroll rather than added up event by event, so
    // clamping at an end loses nothing of the finger's position.
    _dragStartScroll = _scroll;
    _dragging = true;
    _fling.Begin(_scroll);
}

void HomeTowerView::OnDrag(const eng::PointerEventData& data) {
    // Pulling down raises the scroll and brings higher floors into view: 60 screen pixels at scale
    // 2 add 30.
    SetScroll(_dragStartScroll + (data.position.y - data.pressPosition.y) / PixelScale());
}

void HomeTowerView::OnEndDrag(const eng::PointerEventData&) { _dragging = false; }

void HomeTowerView::Update() {
    // Unscaled time keeps the glide independent of the game's time scale.
    const float dt = eng::Time::UnscaledDeltaTime();
    if (_dragging) {
        // While the finger is down only the movement is recorded; OnDrag sets the scroll itself.
        // The glide below begins after OnEndDrag.
        _fling.Track(_scroll, dt);
        return;
    }
    const float step = _fling.Glide(dt);
    if (step == 0) return;
    const float before = _scroll;
    SetScroll(_scroll + step);
    // The foot and the roof stop the glide where they stand.
    if (_scroll == before) _fling.Stop();
}

// A tap goes to at most one target: the build sign first, then the floor under it, then a room of
// that floor.
void HomeTowerView::OnPointerClick(const eng::PointerEventData& data) {
    HomeSceneController* scene = HomeSceneController::Instance();
    // Floors scrolled out of view still have rectangles beyond the viewport, so a tap outside it
    // must be dropped before any is tested.
    if (!scene || !Viewport().Contains(data.position)) return;
    eng::Rect r;
    if (BuildRect(r) && r.Contains(data.position)) {
        scene->OnClickBuild();
        return;
    }
    for (int floor = 0; floor < scene->FloorCount(); ++floor) {
        HomeFloorController* f = scene->GetFloorController(floor);
        if (!f || !FloorRect(floor, r) || !r.Contains(data.position)) continue;
        // A floor under construction is one target; a tap anywhere on its band asks for the
        // floor's speed-up.
        if (f->IsBuilding()) {
            f->OpenSpeedupDialog();
            return;
        }
        for (int cell = 0; cell < HomeFloorController::kCells; ++cell) {
            HomeCellController* c = f->Cell(cell);
            // The rectangle is reused for the room. The floor's is no longer needed, as both ways
            // out of this loop return.
            if (!c || !RoomRect(floor, cell, r) || !r.Contains(data.position)) continue;
            switch (c->GetState()) {
                case HomeCellController::State::Locked:
                    // A locked room that cannot be bought yet takes the tap without doing
                    // anything.
                    if (c->CleanButtonShown()) c->UnlockCell();
                    break;
                case HomeCellController::State::Clearing: c->OpenSpeedupDialog(); break;
                case HomeCellController::State::Finished: c->SelectArtifact(); break;
            }
            return;
        }
        // The tap hit the plate, a wall, a gap or the slab; no other floor can lie under it.
        return;
    }
}

void HomeTowerView::Draw(eng::Canvas& canvas) {
    const HomeSceneController* scene = Scene();
    const eng::Rect vp = Viewport();
    // Leaves before the clip is pushed, so each push below has its pop. The drawing helpers called
    // from here rely on this check and use the scene without testing it again.
    if (!scene || vp.Empty()) return;
    const float s = PixelScale();
    canvas.PushClip(vp);
    // The night sky over the town, a little lighter towards the horizon.
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / kBands;
        // The brightness runs from 0.7 in the top band to about 0.99 in the lowest. The extra
        // pixel of height overlaps the next band, so rounding leaves no seam.
        canvas.FillRect({vp.x, vp.y + vp.h * t, vp.w, vp.h / kBands + 1}, Scaled(kSlate, 0.7f + 0.35f * t));
    }
    // Floor 0's band exists even with no floors, so the ground and roof can still be placed.
    const eng::Rect foot = FloorBand(0);
    const float groundTop = foot.Bottom();
    // Beyond a scroll of 28 the ground line lies below the viewport, and the height would turn
    // negative without the limit.
    canvas.FillRect({vp.x, groundTop, vp.w, std::max(0.0f, vp.Bottom() - groundTop)}, Scaled(kSlate, 0.9f));
    canvas.FillRect({vp.x, groundTop, vp.w, 4 * s}, Scaled(kStone, 0.8f));
    // Cobbles of the square the tower stands on.
    for (int i = 0; i < 18; ++i) {
        const float w = vp.w / 18;
        // Odd cobbles sit 6 lower than even ones, which makes a staggered row.
        canvas.FillRoundedRect({vp.x + static_cast<float>(i) * w + 2 * s, groundTop + 8 * s + static_cast<float>(i % 2) * 6 * s,
                                w - 4 * s, 5 * s},
                               2 * s, Scaled(kSlateLight, 1.1f));
    }

    for (int floor = 0; floor < scene->FloorCount(); ++floor) {
        const eng::Rect band = FloorBand(floor);
        // Floors wholly outside the viewport are skipped to save work; those partly inside are cut
        // by the clip.
        if (band.Bottom() < vp.y || band.y > vp.Bottom()) continue;
        DrawFloor(canvas, floor);
    }
    DrawRoof(canvas);
    canvas.PopClip();
}

void HomeTowerView::DrawFloor(eng::Canvas& canvas, int floor) const {
    const HomeSceneController* scene = Scene();
    const HomeFloorController* f = scene->GetFloorController(floor);
    const float s = PixelScale();
    const eng::Rect band = FloorBand(floor);
    // The tower's stone around the rooms, the slab under them and the plate over them.
    canvas.FillRect(band, kStone);
    canvas.FillRect({band.x, band.Bottom() - kSlab * s, band.w, kSlab * s}, Scaled(kStone, 0.72f));
    const eng::Rect plate{band.x + kWall * s, band.y + 4 * s, band.w - 2 * kWall * s, (kPlate - 8) * s};
    canvas.FillRoundedRect(plate, 6 * s, kSlate);
    // Floors count from 0 in the code and from 1 on the plate.
    Label(canvas, eng::Format(Text("ids_home_floor_n"), floor + 1), {plate.x + 10 * s, plate.y, plate.w / 2, plate.h},
          15 * s, kText, eng::HAlign::Left);

    // Stone, slab and plate are already drawn, so a floor without a controller still shows as an
    // empty band.
    if (!f) return;
    if (f->IsBuilding()) {
        const eng::Rect body{band.x + kWall * s, band.y + kPlate * s, band.w - 2 * kWall * s, band.h - (kPlate + kSlab) * s};
        canvas.FillRect(body, Scaled(kRubble, 0.9f));
        Scaffold(canvas, body, s);
        // The card is 240 by 48, centred on the body. The text takes its upper part and the bar
        // sits 14 above its lower edge.
        const eng::Rect card{body.x + body.w / 2 - 120 * s, body.y + body.h / 2 - 24 * s, 240 * s, 48 * s};
        canvas.FillRoundedRect(card, 10 * s, WithAlpha(kNight, 220));
        Label(canvas, buildingIcon + " " + Text("ids_home_building") + "  " + f->TimeText(),
              {card.x, card.y + 2 * s, card.w, 28 * s}, 16 * s, kText);
        Bar(canvas, {card.x + 16 * s, card.Bottom() - 14 * s, card.w - 32 * s, 6 * s}, f->Progress());
        return;
    }
    // Counted in the same pass that draws the rooms, which is why the plate's right half is
    // written last. Locked and clearing rooms are not counted.
    int finished = 0;
    for (int cell = 0; cell < HomeFloorController::kCells; ++cell) {
        const HomeCellController* c = f->Cell(cell);
        if (c && c->GetState() == HomeCellController::State::Finished) ++finished;
        DrawRoom(canvas, floor, cell);
    }
    Label(canvas, eng::Format(Text("ids_home_rooms"), finished, HomeFloorController::kCells),
          {plate.x + plate.w / 2, plate.y, plate.w / 2 - 10 * s, plate.h}, 15 * s, kTextDim, eng::HAlign::Right);
}

void HomeTowerView::DrawRoom(eng::Canvas& canvas, int floor, int cell) const {
    const HomeFloorController* f = Scene()->GetFloorController(floor);
    const HomeCellController* c = f ? f->Cell(cell) : nullptr;
    eng::Rect r;
    // A room without a controller draws nothing and leaves the floor's stone visible.
    if (!c || !RoomRect(floor, cell, r)) return;
    const float s = PixelScale();
    switch (c->GetState()) {
        case HomeCellController::State::Locked: {
            // Rubble behind two boards; a room that can be bought now shows its price.
            Box(canvas, r, kRubble, Scaled(kRubble, 0.8f), Scaled(kRubble, 0.6f), Scaled(kRubble, 1.1f));
            const float plank = 9 * s;
            canvas.FillRectRotated({r.x - 4 * s, r.y + r.h * 0.35f, r.w + 8 * s, plank}, 18, kPlank);
            canvas.FillRectRotated({r.x - 4 * s, r.y + r.h * 0.62f, r.w + 8 * s, plank}, -14, Scaled(kPlank, 0.85f));
            // A room on sale gets its tag and a symbol; any other locked room is dimmed by a
            // translucent veil over boards and box alike.
            if (c->CleanButtonShown()) {
                const eng::Rect tag{r.x + 4 * s, r.Bottom() - 30 * s, r.w - 8 * s, 24 * s};
                PriceTag(canvas, tag, "\xF0\x9F\xAA\x99" + std::to_string(c->CleanCost()), c->CleanAffordable(), 14 * s, s);
                Label(canvas, "\xF0\x9F\x94\xA8", {r.x, r.y + 4 * s, r.w, r.h * 0.45f}, 24 * s, kText);
            } else {
                canvas.FillRect(r, WithAlpha(kNight, 110));
                Label(canvas, "\xF0\x9F\x94\x92", {r.x, r.y, r.w, r.h}, 22 * s, kTextDim);
            }
            break;
        }
        case HomeCellController::State::Clearing: {
            Box(canvas, r, Scaled(kPlaster, 0.7f), Scaled(kWood, 0.8f), kBeam, Scaled(kPlaster, 0.6f));
            // The smaller scale thins the poles to suit a room: 2.4 instead of 4 at scale 1.
            Scaffold(canvas, r, s * 0.6f);
            Label(canvas, clearingIcon, {r.x, r.y + 2 * s, r.w, r.h * 0.5f}, 22 * s, kText);
            const eng::Rect card{r.x + 3 * s, r.Bottom() - 30 * s, r.w - 6 * s, 26 * s};
            canvas.FillRoundedRect(card, 6 * s, WithAlpha(kNight, 220));
            Label(canvas, c->TimeText(), {card.x, card.y, card.w, 18 * s}, 13 * s, kText);
            Bar(canvas, {card.x + 5 * s, card.Bottom() - 7 * s, card.w - 10 * s, 4 * s}, c->Progress());
            break;
        }
        case HomeCellController::State::Finished: {
            Box(canvas, r, kPlaster, kWood, kBeam, Scaled(kPlaster, 0.8f));
            // A lamp under the ceiling and its warm light on the back wall.
            for (int ring = 0; ring < 3; ++ring) {
                // Three translucent layers, 0.4, 0.6 and 0.8 of the room's width, share one top
                // edge and overlap. Their alpha adds up where all three cover, so the light is
                // strongest in the middle and fades outwards.
                const float grow = static_cast<float>(ring) * r.w * 0.1f;
                canvas.FillRoundedRect({r.x + r.w * 0.3f - grow, r.y + r.h * 0.18f, r.w * 0.4f + 2 * grow, r.h * 0.5f + grow},
                                       r.w * 0.2f, WithAlpha(kLantern, 28));
            }
            canvas.FillRect({r.x + r.w * 0.495f, r.y + r.h * 0.04f, std::max(1.0f, s), r.h * 0.08f}, kBeam);
            canvas.FillRoundedRect({r.x + r.w * 0.44f, r.y + r.h * 0.11f, r.w * 0.12f, r.h * 0.08f}, r.w * 0.04f, kLantern);
            const std::string& art = c->ArtifactKey();
            eng::TexturePtr icon = art.empty() ? nullptr : Icon(art);
            // Sized by the shorter side so that it stays square: in a room of 78.7 by 92 it is
            // about 44. Its centre lies at 62% of the room's height, towards the floor.
            const float size = std::min(r.w, r.h) * 0.56f;
            const eng::Rect spot{r.x + r.w / 2 - size / 2, r.y + r.h * 0.62f - size / 2, size, size};
            if (icon) {
                // The shadow goes first so that the sprite covers its upper part.
                canvas.FillRoundedRect({spot.x + size * 0.1f, spot.Bottom() - size * 0.08f, size * 0.8f, size * 0.14f},
                                       size * 0.07f, {0, 0, 0, 80});
                canvas.DrawSprite(*icon, spot);
            } else if (art.empty()) {
                // The empty plinth that takes an artifact.
                const eng::Rect plinth{spot.x + size * 0.15f, spot.Bottom() - size * 0.22f, size * 0.7f, size * 0.2f};
                canvas.FillRoundedRect(plinth, plinth.h / 2, Scaled(kWood, 0.75f));
                const eng::Rect plus{spot.x + size * 0.3f, spot.y + size * 0.18f, size * 0.4f, size * 0.4f};
                canvas.FillRoundedRect(plus, plus.w / 2, WithAlpha(kNight, 90));
                Label(canvas, "+", plus, 18 * s, WithAlpha(kText, 220));
            } else {
                Label(canvas, "\xE2\x9C\xA8", spot, 22 * s, kGold);
            }
            break;
        }
    }
}

void HomeTowerView::DrawRoof(eng::Canvas& canvas) const {
    const HomeSceneController* scene = Scene();
    const float s = PixelScale();
    // The band above the top floor; only its bottom edge and its width are used.
    const eng::Rect top = FloorBand(scene->FloorCount());
    const float base = top.Bottom();
    const float over = 14 * s;
    // Eaves, a tiled pitch and a chimney with a lit window under the gable.
    canvas.FillRect({top.x - over, base - 10 * s, top.w + 2 * over, 10 * s}, Scaled(kBeam, 1.1f));
    const eng::Vec2 l{top.x - over, base - 10 * s}, r{top.Right() + over, base - 10 * s};
    // The ridge is 18% of the width shorter at each end than the tower, while the eaves stand out
    // by 14, which gives the pitch its slanted sides.
    const eng::Vec2 pl{top.x + top.w * 0.18f, base - kRoof * s}, pr{top.Right() - top.w * 0.18f, base - kRoof * s};
    // Drawn before the tiles so that they hide its foot. Its top is 84 above the base and the
    // ridge is at 74, so 10 remain visible.
    canvas.FillRect({top.Right() - top.w * 0.28f, base - (kRoof + 10) * s, 22 * s, 40 * s}, Scaled(kStone, 0.8f));
    canvas.FillQuad({pl, pr, r, l}, kRoofTile);
    // Three tile lines at a quarter, half and three quarters of the pitch. Both ends are
    // interpolated between ridge and eaves, so each line meets the slanted edges.
    for (int i = 1; i < 4; ++i) {
        const float t = static_cast<float>(i) / 4;
        const float y = pl.y + (l.y - pl.y) * t;
        const float x0 = pl.x + (l.x - pl.x) * t, x1 = pr.x + (r.x - pr.x) * t;
        canvas.FillRect({x0, y, x1 - x0, std::max(1.0f, 2 * s)}, Scaled(kRoofTile, 0.75f));
    }
    const eng::Rect window{top.x + top.w / 2 - 14 * s, base - 52 * s, 28 * s, 28 * s};
    // The frame is a larger shape behind the pane, 3 wider on every side; the two bars after the
    // pane divide it into quarters.
    canvas.FillRoundedRect(Inset(window, -3 * s), window.w / 2 + 3 * s, kBeam);
    canvas.FillRoundedRect(window, window.w / 2, kLantern);
    canvas.FillRect({window.x, window.y + window.h / 2 - s, window.w, 2 * s}, kBeam);
    canvas.FillRect({window.x + window.w / 2 - s, window.y, 2 * s, window.h}, kBeam);

    eng::Rect sign;
    // The same test and rectangle as in OnPointerClick, so the sign is drawn exactly when it can
    // be tapped.
    if (!BuildRect(sign)) return;
    canvas.FillRoundedRect({sign.x + 2 * s, sign.y + 4 * s, sign.w, sign.h}, 12 * s, {0, 0, 0, 90});
    const bool affordable = scene->BuildAffordable();
    // The tag is drawn without a price because its own text would be centred; here the label takes
    // the left part and the price the right.
    PriceTag(canvas, sign, "", affordable, 17 * s, s);
    const std::string label = "\xF0\x9F\x94\xA8 " + eng::Format(Text("ids_home_build_floor"), scene->FloorCount() + 1);
    // When coins are short only the price turns red; the label stays in the normal text colour.
    Label(canvas, label, {sign.x, sign.y, sign.w * 0.66f, sign.h}, 17 * s, affordable ? kInk : kText);
    Label(canvas, "\xF0\x9F\xAA\x99" + std::to_string(scene->BuildCost()), {sign.x + sign.w * 0.64f, sign.y, sign.w * 0.34f, sign.h},
          17 * s, affordable ? kInk : kDangerOnSlate);
}

// Drawing asks for the same icons every frame, so the source is called once for each artifact name
// and its answer is kept. An empty texture is kept as well, which spares repeated lookups for an
// artifact that has no picture.
eng::TexturePtr HomeTowerView::Icon(const std::string& artifact) const {
    auto it = _icons.find(artifact);
    if (it != _icons.end()) return it->second;
    eng::TexturePtr texture = _iconSource ? _iconSource(artifact) : nullptr;
    _icons.emplace(artifact, texture);
    return texture;
}

}  // namespace cq
