// What a backend (window, browser, test script) tells the game about the player's hands and the
// device: pointer presses, moves and releases with a finger id, the back key, and the gravity vector.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Vec2.h"

namespace eng {

// The mouse is a pointer of its own, apart from fingers, so that a touch screen that also sends
// emulated mouse events never counts one press twice.
inline constexpr int kMousePointerId = -1;

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, BackKey, Gravity, Text };

    Kind kind = Kind::PointerDown;
    // Pointer events: the finger (0, 1, ... lowest free first) or kMousePointerId, the position in
    // screen pixels (origin top-left, y down) and the pressure, 0..1 (1 for a mouse button).
    int fingerId = 0;
    Vec2 position;
    float pressure = 1;
    // Gravity events: the device's gravity in units of g, in screen axes (x right, y up, z out of the screen).
    Vec3 gravity;
    // Text events: what the player typed (or an input method committed), UTF-8.
    std::string text;

    static InputEvent Down(int finger, Vec2 at, float pressure = 1) {
        return {Kind::PointerDown, finger, at, pressure, {}, {}};
    }
    static InputEvent Move(int finger, Vec2 at, float pressure = 1) {
        return {Kind::PointerMove, finger, at, pressure, {}, {}};
    }
    static InputEvent Up(int finger, Vec2 at) { return {Kind::PointerUp, finger, at, 0, {}, {}}; }
    static InputEvent Cancel(int finger) { return {Kind::PointerCancel, finger, {}, 0, {}, {}}; }
    static InputEvent Back() { return {Kind::BackKey, 0, {}, 0, {}, {}}; }
    static InputEvent GravityChanged(Vec3 g) { return {Kind::Gravity, 0, {}, 0, g, {}}; }
    static InputEvent Typed(std::string utf8) { return {Kind::Text, 0, {}, 0, {}, std::move(utf8)}; }
};

}  // namespace eng
