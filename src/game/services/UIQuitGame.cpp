/*
 * Answers the "QuitGame" button by ending the analytics session and then asking the engine to
 * quit, passing other messages to UIPanel.
 */
#include "game/services/UIQuitGame.h"

#include "engine/scene/Engine.h"
#include "game/frame/Log.h"
#include "game/services/AnalyticeManager.h"

namespace cq {

bool UIQuitGame::AcceptsMessage(std::string_view message) const {
    return message == "QuitGame" || UIPanel::AcceptsMessage(message);
}

void UIQuitGame::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "QuitGame") QuitGame();
    else UIPanel::HandleMessage(message, argument);
}

void UIQuitGame::QuitGame() {
    Log::Info("the player quits the game");
    // Comes before the quit request, while the application is still running.
    AnalyticeManager::StopSending();
    eng::Engine::Quit();
}

}  // namespace cq
