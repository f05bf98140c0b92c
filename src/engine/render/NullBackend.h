// A backend with no window and no pixels: the canvas records what was drawn, input comes only from
// scripts (Input::Script), and quitting happens when the code asks for it.
#pragma once

#include "engine/render/Backend.h"
#include "engine/render/RecordingCanvas.h"

namespace eng {

class NullBackend final : public Backend {
public:
    explicit NullBackend(Vec2 size = {540, 960}) : _canvas(size) {}

    bool PollEvents(Input& input) override;
    Canvas& BeginFrame() override;
    void EndFrame() override { _canvas.EndFrame(); }
    bool SavePng(const std::string& path, std::string& error) override;
    Vec2 Size() const override { return _canvas.Size(); }
    bool IsHeadless() const override { return true; }

    void RequestQuit() { _quit = true; }
    void SetSize(Vec2 size) { _canvas.SetSize(size); }
    // The last frame's primitives.
    const RecordingCanvas& Recorded() const { return _canvas; }

private:
    RecordingCanvas _canvas;
    bool _quit = false;
};

}  // namespace eng
