/*
 * Runs frames without drawing: polling leaves the input alone and returns true until a quit is
 * requested, and frames start black.
 */
#include "engine/render/NullBackend.h"

namespace eng {

bool NullBackend::PollEvents(Input&) { return !_quit; }

Canvas& NullBackend::BeginFrame() {
    _canvas.BeginFrame();
    _canvas.Clear(Color::Black());
    return _canvas;
}

bool NullBackend::SavePng(const std::string& path, std::string& error) {
    error = path + ": the null backend draws no pixels; use the headless SDL backend for pictures";
    return false;
}

}  // namespace eng
