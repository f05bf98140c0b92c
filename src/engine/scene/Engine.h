// The frame loop. One frame: the clock advances, scene loads and unloads requested earlier complete,
// components start and update in tree order, waiting tasks resume, the frame is drawn, end-of-frame
// tasks resume, and objects destroyed during the frame go away.
#pragma once

namespace eng {

class Canvas;

class Engine final {
public:
    static void BeginFrame(float unscaledDelta);
    // Draws every active component, scenes in load order, each tree parent before children.
    static void Draw(Canvas& canvas);
    static void EndFrame();
    // A frame without drawing (tests, tools, the simulation).
    static void Step(float unscaledDelta) {
        BeginFrame(unscaledDelta);
        EndFrame();
    }
    // Destroys every scene and task and resets the clock.
    static void Shutdown();
};

}  // namespace eng
