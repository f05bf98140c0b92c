// The settings panel: the cloud switch and the upload go through their confirmations and the waiting
// dialog over a real cloud folder, the upload is out of reach while sync is off, the support mail is the
// game's help link, the credits loop both ways, and every setting survives a restart of the game.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPreferences.h"
#include "engine/ui/UiSettings.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/home/PlayerManager.h"
#include "game/save/FolderCloudStore.h"
#include "game/save/StoreCloudBridge.h"
#include "game/save/iCloudFileManager.h"
#include "game/services/AnalyticeManager.h"
#include "game/services/UICloudDialog.h"
#include "game/systemui/SystemUiWorld.h"
#include "game/systemui/UIAutoScrollRect.h"
#include "game/systemui/UISettings.h"

namespace {

using cq::EventNames;

class Settings : public systemuitest::SystemUiWorld {
protected:
    void SetUp() override {
        SystemUiWorld::SetUp();
        if (HasFatalFailure()) return;
        cq::UICloudDialog::Connect();
        events.Listen(EventNames::CloudDownload, 0);
        events.Listen(EventNames::CloudEnabled, 0);
    }
    void TearDown() override {
        events.Stop();
        cq::PlayerManager::SetPanelRequest(nullptr);
        cq::GameManager::SetLinkOpener(nullptr);
        eng::UiSettings::SetScale(1);
        eng::UiSettings::SetReduceMotion(false);
        SystemUiWorld::TearDown();
    }

    eng::GameObject* Open() {
        eng::GameObject* panel = UI()->DisplayUI("setting");
        Settle();
        return panel;
    }
    bool Shown(const std::string& name) const {
        const auto& uis = UI()->CurUIs();
        return std::any_of(uis.begin(), uis.end(), [&](eng::GameObject* p) { return p->Name() == name; });
    }
    static bool Active(eng::GameObject* panel, const std::string& path) {
        eng::GameObject* o = panel->FindChild(path);
        return o && o->ActiveInHierarchy();
    }
    static eng::Toggle* ToggleAt(eng::GameObject* panel, const std::string& row) {
        eng::GameObject* o = panel->FindChild("Box/Rows/List/" + row);
        return o ? o->GetComponent<eng::Toggle>() : nullptr;
    }
    // Taps the row's switch the way a finger does.
    static void Flip(eng::GameObject* panel, const std::string& row) {
        eng::Toggle* t = ToggleAt(panel, row);
        ASSERT_TRUE(t) << row;
        t->OnPointerClick({});
    }
    // Frames at the fixed clock until `done`; the cloud's worker thread runs at the wall clock meanwhile.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void UseCloudFolder() {
        const auto root = dir.Path() / "cloudtest";
        std::filesystem::create_directories(root / "cloud");
        cq::StoreCloudBridge::Folders f{eng::Folders::Data(), (root / "download").string(),
                                        (root / "versions.json").string()};
        cq::iCloudFileManager::Instance()->SetBridge(
            std::make_shared<cq::StoreCloudBridge>(std::make_unique<cq::FolderCloudStore>((root / "cloud").string()), f));
    }

    cqtest::EventLog events;
};

// With sync off the upload button is hidden, and the upload does nothing: no question, no waiting dialog,
// nothing sent to the cloud.
TEST_F(Settings, WithCloudOffTheUploadIsHiddenAndDoesNothing) {
    ASSERT_FALSE(Player()->Cloud());
    eng::GameObject* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Active(panel, "Box/Rows/List/Upload"));
    EXPECT_FALSE(ToggleAt(panel, "Cloud")->IsOn());
    panel->GetComponent<cq::UISettings>()->OnClickUpload();
    Settle();
    EXPECT_FALSE(Active(panel, "UploadCloud"));
    EXPECT_FALSE(Shown(cq::UICloudDialog::kWaiting));
    EXPECT_TRUE(events.Of(EventNames::CloudDownload).empty());
}

// Sync on, upload, sync off, each behind its question: the switch moves only once the cloud has answered,
// the upload button follows it, the waiting dialog covers each exchange with the cloud.
TEST_F(Settings, CloudSyncGoesThroughItsConfirmationsAndTheWaitingDialog) {
    UseCloudFolder();
    eng::GameObject* panel = Open();
    ASSERT_TRUE(panel);

    Flip(panel, "Cloud");
    EXPECT_FALSE(ToggleAt(panel, "Cloud")->IsOn()) << "the switch waits for the answer";
    EXPECT_TRUE(Active(panel, "EnableCloud"));
    Click(panel, "EnableCloud/Box/Ok");
    EXPECT_FALSE(Active(panel, "EnableCloud"));
    EXPECT_TRUE(Shown(cq::UICloudDialog::kWaiting));
    ASSERT_TRUE(Until([&] { return Player()->Cloud(); }));
    Settle();
    EXPECT_EQ(events.Of(EventNames::CloudEnabled), std::vector<std::string>{"CloudEnabled(5)"});
    EXPECT_TRUE(ToggleAt(panel, "Cloud")->IsOn());
    EXPECT_TRUE(Active(panel, "Box/Rows/List/Upload"));
    EXPECT_FALSE(Shown(cq::UICloudDialog::kWaiting)) << "the outcome closes the waiting dialog";

    events.lines.clear();
    Click(panel, "Box/Rows/List/Upload/Button");
    EXPECT_TRUE(Active(panel, "UploadCloud"));
    Click(panel, "UploadCloud/Box/Cancel");
    EXPECT_FALSE(Active(panel, "UploadCloud"));
    EXPECT_TRUE(events.Of(EventNames::CloudDownload).empty());
    Click(panel, "Box/Rows/List/Upload/Button");
    Click(panel, "UploadCloud/Box/Ok");
    EXPECT_TRUE(Shown(cq::UICloudDialog::kWaiting));
    ASSERT_FALSE(events.Of(EventNames::CloudDownload).empty());
    EXPECT_EQ(events.Of(EventNames::CloudDownload)[0], "CloudDownload(0)");
    ASSERT_TRUE(Until([&] { return !Shown(cq::UICloudDialog::kWaiting); }));

    Flip(panel, "Cloud");
    EXPECT_TRUE(ToggleAt(panel, "Cloud")->IsOn());
    EXPECT_TRUE(Active(panel, "DisableCloud"));
    Click(panel, "DisableCloud/Box/Ok");
    Settle();
    EXPECT_FALSE(Player()->Cloud());
    EXPECT_FALSE(ToggleAt(panel, "Cloud")->IsOn());
    EXPECT_FALSE(Active(panel, "Box/Rows/List/Upload"));
    EXPECT_EQ(eng::Preferences::GetInt("Cloud"), 0);
}

// The support mail is the game's help link, handed to the opener the platform installs.
TEST_F(Settings, TheSupportMailOpensTheHelpLink) {
    std::vector<std::string> opened;
    cq::GameManager::SetLinkOpener([&opened](const std::string& link, std::string&) {
        opened.push_back(link);
        return true;
    });
    eng::GameObject* panel = Open();
    ASSERT_TRUE(panel);
    Click(panel, "Box/Rows/List/Mail/Button");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], cq::GameConstant::GetMailingContext());
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
}

// The credits run by themselves; carried past their end they go on from the start, and, scrolling back,
// past their start they go on from the end. A drag holds them.
TEST_F(Settings, TheCreditsLoopBothWays) {
    eng::GameObject* panel = Open();
    ASSERT_TRUE(panel);
    auto* view = panel->FindChild("Box/Credits")->GetComponent<eng::ScrollView>();
    auto* autoScroll = panel->FindChild("Box/Credits")->GetComponent<cq::UIAutoScrollRect>();
    ASSERT_TRUE(view && autoScroll);
    EXPECT_TRUE(autoScroll->IsAutoScrolling());
    const float start = view->NormalizedPosition().y;
    Frames(4);
    EXPECT_GT(view->NormalizedPosition().y, start) << "it scrolls by itself";

    view->SetNormalizedPosition({0, 0.999f});
    Frames(4);
    EXPECT_LT(view->NormalizedPosition().y, 0.1f) << "past the end it goes on from the start";
    EXPECT_TRUE(autoScroll->IsAutoScrolling());

    // Backwards, the same from the other end.
    EXPECT_GT(cq::UIAutoScrollRect::Advance(0.001f, -0.01f), 0.9f);
    EXPECT_LT(cq::UIAutoScrollRect::Advance(0.999f, 0.01f), 0.1f);

    view->OnBeginDrag({});
    const float held = view->NormalizedPosition().y;
    Frames(4);
    EXPECT_FALSE(autoScroll->IsAutoScrolling());
    EXPECT_FLOAT_EQ(view->NormalizedPosition().y, held);
    view->OnEndDrag({});
    Frames(4);
    EXPECT_TRUE(autoScroll->IsAutoScrolling());
}

// Music, sound, reduced motion, the interface size and the consent to statistics are stored as they are
// set; a game started again from the same folders shows and uses them.
TEST_F(Settings, SettingsSurviveARestart) {
    eng::GameObject* panel = Open();
    ASSERT_TRUE(panel);
    for (const char* row : {"Music", "Sound", "ReduceMotion", "Analytics"}) {
        SCOPED_TRACE(row);
        const bool before = ToggleAt(panel, row)->IsOn();
        Flip(panel, row);
        EXPECT_NE(ToggleAt(panel, row)->IsOn(), before);
    }
    Click(panel, "Box/Rows/List/Scale/Options/Scale115");
    EXPECT_TRUE(Active(panel, "Box/Rows/List/Scale/Options/Scale115/On"));
    EXPECT_FALSE(Active(panel, "Box/Rows/List/Scale/Options/Scale100/On"));
    EXPECT_FALSE(cq::GameManager::Instance()->IsMusicOn());

    // The game goes and a new one starts over the same folders, with what the process held forgotten.
    SystemUiWorld::TearDown();
    eng::UiSettings::SetScale(1);
    eng::UiSettings::SetReduceMotion(false);
    eng::Preferences::Reload();
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    eng::UiPreferences::Apply();

    EXPECT_FALSE(cq::GameManager::Instance()->IsMusicOn());
    EXPECT_FALSE(cq::GameManager::Instance()->IsSoundOn());
    EXPECT_TRUE(eng::UiSettings::ReduceMotion());
    EXPECT_FLOAT_EQ(eng::UiSettings::Scale(), 1.15f);
    EXPECT_FALSE(cq::AnalyticeManager::Consent());
    panel = Open();
    ASSERT_TRUE(panel);
    for (const char* row : {"Music", "Sound", "Analytics"}) EXPECT_FALSE(ToggleAt(panel, row)->IsOn()) << row;
    EXPECT_TRUE(ToggleAt(panel, "ReduceMotion")->IsOn());
    EXPECT_TRUE(Active(panel, "Box/Rows/List/Scale/Options/Scale115/On"));
}

}  // namespace
