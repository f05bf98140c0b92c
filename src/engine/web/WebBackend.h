// The backend of the browser build: the page's canvas, its touches, mouse and back gesture (a step
// back in the page's history, or Escape), and the clipboard. The page drives the frames; nothing here
// waits.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Backend.h"
#include "engine/web/WebCanvas.h"

namespace eng {

class WebBackend final : public Backend {
public:
    WebBackend();

    bool PollEvents(Input& input) override;
    Canvas& BeginFrame() override;
    void EndFrame() override;
    // The page's own screenshots serve the browser build; a picture file is refused with the reason.
    bool SavePng(const std::string& path, std::string& error) override;
    Vec2 Size() const override { return _canvas.Size(); }
    bool IsHeadless() const override { return false; }

    bool SetClipboardText(const std::string& text, std::string& error);
    WebCanvas& Canvas() { return _canvas; }

private:
    WebCanvas _canvas;
};

}  // namespace eng
