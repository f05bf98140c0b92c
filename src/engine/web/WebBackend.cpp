/*
 * Carries the page's input, canvas size and clipboard into the engine. PollEvents refits the
 * drawing surface first, then drains the page's event queue in batches and pushes each known entry
 * as an InputEvent. BeginFrame and EndFrame bracket the drawing on the single WebCanvas the
 * backend owns. The page is reached through Module.cq, which must be set up before a WebBackend is
 * constructed.
 */
#include "engine/web/WebBackend.h"

#include <emscripten.h>

#include <vector>

namespace eng {
namespace {

// Each event is five numbers: kind (0 down, 1 move, 2 up, 3 cancel, 4 back, 5 the page lost the
// focus), finger (-1 the mouse), x, y in canvas pixels, pressure.
EM_JS(int, cq_take_events, (float* out, int max), {
    const events = Module.cq.events;
    const n = Math.min(max, events.length);
    for (let i = 0; i < n; i++)
        for (let j = 0; j < 5; j++) HEAPF32[(out >> 2) + i * 5 + j] = events[i][j];
    events.splice(0, n);
    return n;
});
EM_JS(int, cq_fit, (), { return Module.cq.fit() ? 1 : 0; });
EM_JS(float, cq_canvas_width, (), { return Module.cq.canvas.width; });
EM_JS(float, cq_canvas_height, (), { return Module.cq.canvas.height; });
// The write ends later and its rejection is swallowed, so 1 says only that the page has a
// clipboard, not that the text arrived.
EM_JS(int, cq_write_clipboard, (const char* text), {
    if (!navigator.clipboard) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
    return 1;
});

constexpr int kMaxEvents = 64;

}  // namespace

WebBackend::WebBackend() {
    cq_fit();
    // Set whatever cq_fit answered, since the canvas has no size yet.
    _canvas.SetSize({cq_canvas_width(), cq_canvas_height()});
}

bool WebBackend::PollEvents(Input& input) {
    if (cq_fit()) _canvas.SetSize({cq_canvas_width(), cq_canvas_height()});
    std::vector<float> events(kMaxEvents * 5);
    for (;;) {
        const int n = cq_take_events(events.data(), kMaxEvents);
        for (int i = 0; i < n; ++i) {
            const float* e = events.data() + i * 5;
            const int finger = static_cast<int>(e[1]);
            const Vec2 at{e[2], e[3]};
            switch (static_cast<int>(e[0])) {
            case 0: input.Push(InputEvent::Down(finger, at, e[4])); break;
            case 1: input.Push(InputEvent::Move(finger, at, e[4])); break;
            case 2: input.Push(InputEvent::Up(finger, at)); break;
            case 3: input.Push(InputEvent::Cancel(finger)); break;
            case 4: input.Push(InputEvent::Back()); break;
            // Once the focus is gone the up events may not reach the page, so the mouse and finger
            // 0 are cancelled here.
            case 5:
                input.Push(InputEvent::Cancel(kMousePointerId));
                input.Push(InputEvent::Cancel(0));
                break;
            default: break;
            }
        }
        // A short batch means the queue is empty; a full one may have left more. 100 events take
        // two rounds, 64 and then 36.
        if (n < kMaxEvents) break;
    }
    return true;
}

Canvas& WebBackend::BeginFrame() {
    _canvas.BeginFrame();
    _canvas.Clear(Color::Black());
    return _canvas;
}

void WebBackend::EndFrame() { _canvas.EndFrame(); }

bool WebBackend::SavePng(const std::string& path, std::string& error) {
    error = path + ": pictures of the frame are taken by the page in the browser build";
    return false;
}

bool WebBackend::SetClipboardText(const std::string& text, std::string& error) {
    if (cq_write_clipboard(text.c_str())) return true;
    error = "the page has no clipboard";
    return false;
}

}  // namespace eng
