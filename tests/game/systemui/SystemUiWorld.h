// A world for the screens that frame the game: the panel world with the services' and these screens'
// components, and the loading overlay of the shipped base scene.
#pragma once

#include <string>

#include "engine/scene/SceneManager.h"
#include "game/services/ServicesComponents.h"
#include "game/systemui/SystemUIComponents.h"
#include "game/systemui/UILoadingController.h"
#include "game/ui/UiWorld.h"

namespace systemuitest {

// The objects of the shipped "base" scene named `names`.
inline nlohmann::json BaseObjects(std::initializer_list<const char*> names) {
    auto base = nlohmann::json::parse(cqtest::ReadFile(cqtest::ContentDir() / "scenes" / "base.json"));
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& o : base["objects"])
        for (const char* n : names)
            if (o["name"] == n) objects.push_back(o);
    return nlohmann::json{{"objects", objects}};
}

class SystemUiWorld : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterServicesComponents();
        cq::RegisterSystemUIComponents();
        UiWorld::SetUp();
        if (HasFatalFailure()) return;
        eng::SceneManager::AddSceneData("overlay", BaseObjects({"Loading"}), "overlay");
        eng::SceneManager::LoadSceneAsync("overlay", eng::LoadSceneMode::Additive);
        Frames(1);
        eng::GameObject* loading = eng::GameObject::Find("Loading");
        curtain = loading ? loading->GetComponent<cq::UILoadingController>() : nullptr;
        ASSERT_TRUE(curtain);
    }

    cq::UILoadingController* curtain = nullptr;
};

}  // namespace systemuitest
