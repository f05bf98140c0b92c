// The home screen ("home") over the tower: the play button (the entrance, or a run from the top before
// any checkpoint), the task board, the artifact collection, the heroes and the recipe upgrades, each
// button with the mark the home sets (shards to use, a new hero, tasks left), and the best floor
// reached. The home's music starts with it. It is the home's base and never closes by itself.
//
// Authored fields: "shardMark", "heroMark", "taskMark" {"ref"} (optional), "bestFloor" {"ref"} (Text,
// optional; "{0}" in its key's text is the floor). Messages for buttons: "Play", "PlayTutorial" (the
// tutorial's run, for the tutorial's own play button), "OpenUI" (panel name).
#pragma once

#include <string>
#include <string_view>

#include "game/frame/BehaviourEx.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace cq {

class UIHomeController final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Play();
    void PlayTutorial();
    void OpenUI(const std::string& uiname);

    eng::GameObject* shardMark = nullptr;
    eng::GameObject* heroMark = nullptr;
    eng::GameObject* taskMark = nullptr;
    eng::Text* bestFloor = nullptr;

private:
    int _shownBest = -1;
};

}  // namespace cq
