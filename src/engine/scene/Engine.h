// The frame loop. One frame: the clock advances, scene loads and unloads requested earlier complete,
// components start and update in tree order, waiting tasks resume, the frame is drawn, end-of-frame
// tasks resume, and objects destroyed during the frame go away.
#pragma once

#include <vector>

namespace eng {

class Canvas;
class GameObject;

class Engine final {
public:
    static void BeginFrame(float unscaledDelta);
    // Draws every active component, scenes in load order, each tree parent before children, siblings
    // by their draw order (Component::DrawOrder). Each object's BeginDrawTree hooks run before its own
    // components draw and its EndDrawTree hooks (in reverse) after its last descendant.
    static void Draw(Canvas& canvas);
    // The active, not destroyed children of `object` in the order they are drawn.
    static void ChildrenInDrawOrder(const GameObject& object, std::vector<GameObject*>& out);
    // The active, not destroyed roots of every scene in the order they are drawn: by their draw order,
    // ties in scene load order, so a root with a higher order (the interface) stays above scenes loaded
    // after its own.
    static void RootsInDrawOrder(std::vector<GameObject*>& out);
    static void EndFrame();
    // A frame without drawing (tests, tools, the simulation).
    static void Step(float unscaledDelta) {
        BeginFrame(unscaledDelta);
        EndFrame();
    }
    // Destroys every scene and task and resets the clock (and forgets a quit asked for).
    static void Shutdown();
    // The game asks to end the application; the frame loop ends after the frame in which it was asked.
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }

private:
    static inline bool _quitRequested = false;
    static void DrawTree(GameObject& object, Canvas& canvas);
};

}  // namespace eng
