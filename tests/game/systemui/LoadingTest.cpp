// The loading curtain: every scene request raises its load event once the curtain has closed, with the
// same record, each request after its own delay; a run started on screen swaps its scene only behind the
// closed curtain, which opens once the floor is up; the download bar follows the archive loading.
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSettings.h"
#include "game/command/CommandSeam.h"
#include "game/data/LevelList.h"
#include "game/frame/EventNames.h"
#include "game/systemui/SystemUiWorld.h"

namespace {

using cq::EventNames;
using cqtest::kDt;

class Loading : public systemuitest::SystemUiWorld {
protected:
    struct Heard {
        double at = 0;
        cq::EventArgsPtr record;
    };

    // Hears `event` first and ends its dispatch, so nothing switches scenes behind the test's back.
    void Catch(std::string_view event) {
        Release();
        _catcher = [this](const cq::EventArgs& a) {
            heard.push_back({eng::Time::TimeSinceStart(), a.Clone()});
            return true;
        };
        Bus()->Register(event, cq::EventHandler::Of(_catcher), 0);
        _caught = std::string(event);
    }
    void Release() {
        if (!_caught.empty()) Bus()->Unregister(_caught, cq::EventHandler::Of(_catcher));
        _caught.clear();
    }
    void TearDown() override {
        Release();
        eng::UiSettings::SetReduceMotion(false);
        SystemUiWorld::TearDown();
    }
    static bool Same(const cq::EventArgs& a, const cq::EventArgs& b) {
        if (typeid(a) != typeid(b) || a.IntLen() != b.IntLen() || a.StrLen() != b.StrLen()) return false;
        for (int i = 0; i < a.IntLen(); ++i)
            if (a.Int(i) != b.Int(i)) return false;
        for (int i = 0; i < a.StrLen(); ++i)
            if (a.Str(i) != b.Str(i)) return false;
        return true;
    }

    std::vector<Heard> heard;

private:
    std::function<bool(const cq::EventArgs&)> _catcher;
    std::string _caught;
};

// Each request closes the curtain and, exactly its length later (the frame that reaches it), raises the
// matching load event once, with a record of the same kind and values; under reduced motion the curtain
// is a short fade and the load comes after it. Without a game on screen the seam's relay makes the one
// load event and the curtain stays out of the way.
TEST_F(Loading, ASceneRequestRaisesItsLoadOnceTheCurtainHasClosed) {
    struct Case {
        std::string_view request;
        std::string_view load;
        std::shared_ptr<const cq::EventArgs> record;
    };
    const Case cases[] = {
        {EventNames::EnterHome, EventNames::LoadHome, std::make_shared<cq::EventArgs1Int>(1)},
        {EventNames::EnterDungeon, EventNames::LoadDungeon, std::make_shared<cq::EventArgs3Int>(2, 1, 4)},
        {EventNames::EnterTasksDungeon, EventNames::LoadTaskDungeon, std::make_shared<cq::EventArgs3Int>(1, 0, 3)},
        {EventNames::SwitchSceneInDungeon, EventNames::LoadSceneInDungeon,
         std::make_shared<cq::EventArgs1Str>("dungeon_galleries")},
    };
    for (bool onScreen : {true, false}) {
        for (bool reduced : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.request) + (reduced ? " reduced motion" : "") + (onScreen ? "" : " headless"));
                eng::UiSettings::SetReduceMotion(reduced);
                std::optional<cq::CommandSeam> seam;
                seam.emplace(onScreen ? cq::SeamMode::Screen : cq::SeamMode::Headless);
                heard.clear();
                Catch(c.load);
                const float length = reduced ? cq::UILoadingController::kReducedMotionLength : 0.3f;
                EXPECT_FLOAT_EQ(curtain->AnimationLength(), length);

                const double asked = eng::Time::TimeSinceStart();
                Bus()->Call(c.request, *c.record);
                EXPECT_EQ(curtain->IsCurtainShown(), onScreen);
                FramesUntil([&] { return !heard.empty(); }, 40);
                Frames(20);
                if (!onScreen) {
                    EXPECT_FALSE(curtain->IsCurtainShown());
                    EXPECT_EQ(curtain->PendingLoads(), 0);
                    ASSERT_EQ(heard.size(), 1u) << "the seam's own relay";
                    EXPECT_TRUE(Same(*heard[0].record, *c.record));
                } else {
                    ASSERT_EQ(heard.size(), 1u);
                    EXPECT_TRUE(Same(*heard[0].record, *c.record));
                    const double waited = heard[0].at - asked;
                    EXPECT_GE(waited, length - 1e-6);
                    EXPECT_LT(waited, length + kDt);
                    EXPECT_TRUE(curtain->IsCurtainShown()) << "the curtain waits for the new scene";
                    // The new scene is up: the curtain opens and goes.
                    Bus()->Call(EventNames::FinishSwitchSceneAnimation);
                    Frames(20);
                    EXPECT_FALSE(curtain->IsCurtainShown());
                }
                seam.reset();
            }
        }
    }
}

// Two requests close upon each other: both loads come, in order, each its curtain's length after its own
// request, and the seam counts the game busy while either waits.
TEST_F(Loading, TwoRequestsInQuickSuccessionBothRaiseTheirLoads) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    Catch(EventNames::LoadHome);
    const double first = eng::Time::TimeSinceStart();
    Bus()->Call(EventNames::EnterHome, cq::EventArgs1Int(1));
    Frames(3);
    const double second = eng::Time::TimeSinceStart();
    Bus()->Call(EventNames::EnterHome, cq::EventArgs1Int(0));
    EXPECT_EQ(curtain->PendingLoads(), 2);
    EXPECT_TRUE(seam.IsBusy());
    Frames(30);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].record->Int(0), 1);
    EXPECT_EQ(heard[1].record->Int(0), 0);
    const double asked[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(heard[i].at - asked[i], 0.3 - 1e-6) << i;
        EXPECT_LT(heard[i].at - asked[i], 0.3 + kDt) << i;
    }
    EXPECT_EQ(curtain->PendingLoads(), 0);
}

// A run started on screen: the dungeon's scene is swapped in only once the curtain has closed, the
// curtain covers every frame until the floor is up, and it is gone once it has opened again.
TEST_F(Loading, TheCurtainCoversAWorldChange) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    const int level = Id<cq::LevelInfo>("w0_tutorial");
    const std::string scene = Data()->GetData<cq::LevelInfo>(level)->scene;
    ASSERT_FALSE(eng::SceneManager::GetSceneByName(scene));
    auto* animator = curtain->Object()->FindChild("Overlay/Curtain")->GetComponent<eng::Animator>();

    bool loadBehindClosedCurtain = false, sceneAbsentAtLoad = false, coveredAtFloor = false, floorUp = false;
    std::function<bool(const cq::EventArgs&)> onLoad = [&](const cq::EventArgs&) {
        loadBehindClosedCurtain = curtain->IsCurtainShown() && animator->CurrentState() == "loadingscene" &&
                                  !animator->IsPlaying();
        sceneAbsentAtLoad = !eng::SceneManager::GetSceneByName(scene);
        return false;
    };
    std::function<bool(const cq::EventArgs&)> onFloor = [&](const cq::EventArgs&) {
        coveredAtFloor = curtain->IsCurtainShown() && eng::SceneManager::GetSceneByName(scene);
        floorUp = true;
        return false;
    };
    Bus()->Register(EventNames::LoadDungeon, cq::EventHandler::Of(onLoad), 0);
    Bus()->Register(EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onFloor), 0);

    ASSERT_EQ(seam.Issue(cq::cmd::StartRun{level, 0, 0}), "");
    int uncovered = 0;
    FramesUntil([&] {
        uncovered += !curtain->IsCurtainShown();
        return floorUp;
    });
    EXPECT_TRUE(floorUp);
    EXPECT_EQ(uncovered, 0) << "frames between the request and the floor without the curtain";
    EXPECT_TRUE(loadBehindClosedCurtain);
    EXPECT_TRUE(sceneAbsentAtLoad);
    EXPECT_TRUE(coveredAtFloor);
    Frames(12);
    EXPECT_FALSE(curtain->IsCurtainShown());
    EXPECT_TRUE(seam.InRun());
    EXPECT_FALSE(seam.IsBusy());
    Bus()->Unregister(EventNames::LoadDungeon, cq::EventHandler::Of(onLoad));
    Bus()->Unregister(EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onFloor));
}

// The archives coming in: the overlay and the download indicator show at the start, the bar once there
// is progress to show, and the indicator goes at the end.
TEST_F(Loading, TheDownloadBarFollowsTheArchivesComingIn) {
    eng::GameObject* overlay = curtain->Object()->FindChild("Overlay");
    eng::GameObject* download = curtain->Object()->FindChild("Overlay/Download");
    eng::GameObject* bar = curtain->Object()->FindChild("Overlay/Download/Bar");
    ASSERT_TRUE(overlay && download && bar);
    Bus()->Call(EventNames::StartLoading);
    EXPECT_TRUE(download->ActiveInHierarchy());
    EXPECT_FALSE(bar->ActiveSelf());
    Bus()->Call(EventNames::AssetBundleLoading, cq::EventArgs1Int(40));
    EXPECT_TRUE(bar->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(bar->GetComponent<eng::Slider>()->Value(), 40);
    Bus()->Call(EventNames::EndLoading);
    EXPECT_FALSE(download->ActiveSelf());
    EXPECT_FALSE(curtain->IsCurtainShown());
}

}  // namespace
