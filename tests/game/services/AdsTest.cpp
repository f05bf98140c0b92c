// Video ads through the local ad back end and its real advertisement panel: refusals before the first
// preload, fill, the close button's rules, rewards that wait for a rewarded view, the run-end placement.
#include <gtest/gtest.h>

#include "game/frame/GameManager.h"
#include "game/services/IMBAD.h"
#include "game/services/LocalAdService.h"
#include "game/services/ServicesComponents.h"
#include "game/services/UIAdPanel.h"
#include "game/ui/UiWorld.h"

namespace {

constexpr int kFps = 32;

class Ads : public uitest::UiWorld {
protected:
    void Open(cq::LocalAdSettings settings) {
        cq::IMBAD::SetServiceMaker([settings] { return std::make_unique<cq::LocalAdService>(settings, cq::UIAdPanel::Open); });
        cq::RegisterServicesComponents();
        UiWorld::SetUp();
        if (HasFatalFailure()) return;
        eng::SceneManager::AddSceneData("ads", nlohmann::json::parse(R"({"objects": [{"name": "Ads", "components": [{"type": "IMBAD"}]}]})"), "ads");
        eng::SceneManager::LoadSceneAsync("ads");
        Frames(1);
        ASSERT_TRUE(cq::IMBAD::_instance);
    }
    void SetUp() override {}
    void TearDown() override {
        cq::IMBAD::SetServiceMaker(nullptr);
        UiWorld::TearDown();
    }

    static cq::GameManager* Game() { return cq::GameManager::Instance(); }
    static cq::UIAdPanel* Panel() {
        for (eng::GameObject* p : UI()->CurUIs())
            if (auto* ad = p->GetComponent<cq::UIAdPanel>()) return ad;
        return nullptr;
    }
    // The close button, as the player taps it; false when it is not on screen.
    static bool TapClose() {
        cq::UIAdPanel* ad = Panel();
        eng::GameObject* close = ad ? ad->Object()->FindChild("Sheet/Close") : nullptr;
        if (!close || !close->ActiveInHierarchy()) return false;
        Click(ad->Object(), "Sheet/Close");
        return true;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * kFps)); }
};

cq::LocalAdSettings Quick(double fill = 1) {
    cq::LocalAdSettings s;
    s.fillRate = fill;
    s.loadSeconds = 1;
    s.adSeconds = 6;
    s.skipSeconds = 2;
    return s;
}

// Before the first preload every request is refused and its callback never runs; once loaded the
// rewarded view plays on the panel, cannot be closed before its skip time, and rewards at its end.
TEST_F(Ads, RefusedBeforePreloadThenRewardedAtTheEnd) {
    Open(Quick());
    if (HasFatalFailure()) return;
    int heard = 0;
    EXPECT_FALSE(Game()->PlayVideo([&heard](bool) { ++heard; }));
    Game()->PlayInterstitialAd();
    EXPECT_FALSE(Panel());
    Seconds(1.2f);
    ASSERT_TRUE(cq::IMBAD::_instance->successPreload);
    EXPECT_EQ(heard, 0) << "a refused request is not remembered";

    ASSERT_TRUE(Game()->PlayVideo([&heard](bool ok) { heard += ok ? 1 : 100; }));
    Frames(1);
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(TapClose()) << "no close button before the skip time";
    PressBack();
    EXPECT_TRUE(Panel()) << "nor does the back key close it";
    Seconds(6);
    EXPECT_EQ(heard, 0) << "the reward comes with the close, once watched";
    EXPECT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Panel());
}

// A rewarded view skipped at its skip time keeps its callback waiting; the next rewarded view pays both.
// The content action's placement rewards nobody of its own; the run-end one is not rewarded at all.
TEST_F(Ads, AbandonedRewardsWaitForTheNextReward) {
    Open(Quick());
    if (HasFatalFailure()) return;
    Seconds(1.2f);
    std::vector<bool> heard;
    ASSERT_TRUE(Game()->PlayVideo([&heard](bool ok) { heard.push_back(ok); }));
    Seconds(2.1f);
    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_TRUE(heard.empty());

    Seconds(1.2f);  // the placement loads its next advertisement
    Game()->PlayInterstitialAd();
    Frames(1);
    ASSERT_TRUE(Panel());
    Seconds(6.1f);
    EXPECT_TRUE(TapClose());
    Settle();
    EXPECT_TRUE(heard.empty()) << "the run-end advertisement rewards nothing";

    ASSERT_TRUE(Game()->PlayVideo([&heard](bool ok) { heard.push_back(ok); }));
    Seconds(6.1f);
    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

// At a fill rate of 0.5 every second load brings an advertisement, whichever placement it is for; the
// placements left empty try again after each load time.
TEST_F(Ads, HalfFillFillsEverySecondLoad) {
    Open(Quick(0.5));
    if (HasFatalFailure()) return;
    cq::IMBAD* ads = cq::IMBAD::_instance;
    const auto ready = [ads] { return ads->CanShow(ads->die_id) + ads->CanShow(ads->gamescene_id) + ads->CanShow(ads->speedup_id); };
    const int expected[] = {1, 2, 3};  // loads 1-3 fill one, 4-5 one more, 6 the last
    for (int round = 0; round < 3; ++round) {
        Seconds(1);
        Frames(1);
        EXPECT_EQ(ready(), expected[round]) << "after load round " << round + 1;
    }
    EXPECT_TRUE(ads->successPreload);
}

TEST_F(Ads, NoFillRefusesEverything) {
    Open(Quick(0));
    if (HasFatalFailure()) return;
    Seconds(5);
    EXPECT_FALSE(cq::IMBAD::_instance->successPreload);
    bool heard = false;
    EXPECT_FALSE(Game()->PlayVideo([&heard](bool) { heard = true; }));
    Game()->PlayInterstitialAd();
    Frames(1);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(heard);
}

}  // namespace
