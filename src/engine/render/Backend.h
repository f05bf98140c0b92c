// What the frame loop talks to: the window (or an off-screen surface) that delivers input events and
// takes a frame's drawing. One frame of the loop:
//
//     while (backend.PollEvents(input)) {       // false once the player closed the window
//         input.BeginFrame(Time::FrameCount() + 1);
//         Engine::BeginFrame(dt);
//         Engine::Draw(backend.BeginFrame());
//         backend.EndFrame();                    // shows the frame
//         Engine::EndFrame();
//     }
//
// SdlBackend (engine/sdl) opens a window, or a 540×960 software surface when headless; NullBackend
// draws nothing and records, for logic tests and the simulation.
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"

namespace eng {

class Backend {
public:
    virtual ~Backend() = default;
    // Hands the events that arrived since the last call to `input` (Input::Push) and follows window
    // size changes. Answers false when the player or the system asked the game to quit.
    virtual bool PollEvents(Input& input) = 0;
    // Starts drawing a frame; the canvas is cleared to black and valid until EndFrame.
    virtual Canvas& BeginFrame() = 0;
    // Finishes the frame and shows it.
    virtual void EndFrame() = 0;
    // Writes a frame as a PNG file (replacing `path` whole or not at all); false with the reason in
    // `error` when it could not. Which frame is the implementation's to say (SdlBackend: headless, the
    // last finished one; with a window, the one being drawn).
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
    // The drawing surface in pixels.
    virtual Vec2 Size() const = 0;
    // True when no player sees the frames (software surface, null backend).
    virtual bool IsHeadless() const = 0;
};

}  // namespace eng
