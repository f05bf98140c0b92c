// The world of the home screens' tests: the panel world with the home screens' components and the
// command seam of a game played on screen, and a few ways to shape the account.
#pragma once

#include <algorithm>
#include <string>

#include "game/command/CommandSeam.h"
#include "game/homeui/HomeUIComponents.h"
#include "game/save/Account.h"
#include "game/ui/UiWorld.h"
#include "game/tutorial/TutorialComponents.h"

namespace homeuitest {

class HomeUiWorld : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterHomeUIComponents();
        // The shipped panels carry the tutorial's step components.
        cq::RegisterTutorialComponents();
        UiWorld::SetUp();
        if (HasFatalFailure()) return;
        FramesUntil([] { return Player()->Account() != nullptr; });
        ASSERT_TRUE(Account());
        seam = std::make_unique<cq::CommandSeam>(cq::SeamMode::Screen);
    }
    void TearDown() override {
        seam.reset();
        UiWorld::TearDown();
    }

    static cq::Account4* Account() { return Player()->Account(); }
    // Whether the panel is still one of those on screen (a closed one is gone at the end of its frame).
    static bool OnScreen(const eng::GameObject* panel) {
        const auto& shown = UI()->CurUIs();
        return std::find(shown.begin(), shown.end(), panel) != shown.end();
    }

    // The panel `name` as the player opens it, with its behaviour of type T.
    template <typename T>
    T* Show(const std::string& name) {
        eng::GameObject* panel = UI()->DisplayUI(name);
        return panel ? panel->GetComponentInChildren<T>(true) : nullptr;
    }

    // The account holds `count` pieces of every artifact of the first set.
    void CollectFirstSet(int count) {
        const cq::ArtifactSetInfo* set = Data()->GetData<cq::ArtifactSetInfo>(0);
        for (const std::string& key : set->artifacts) Account()->AddArtifactByShard(key, count);
    }
    void SetShards(const std::string& key, int count) {
        Account()->UseShard(key, Account()->GetShardCount(key));
        Account()->AddShard(key, count);
    }

    std::unique_ptr<cq::CommandSeam> seam;
};

}  // namespace homeuitest
