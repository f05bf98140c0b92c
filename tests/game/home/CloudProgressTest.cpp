// The progression's cloud branch over a real cloud folder: switching sync on asks the player when the
// cloud holds a copy, and both answers do what they say; a cloud copy that is not an account never
// replaces the progress; a platform without a cloud opens the exception dialog and leaves sync off.
#include <chrono>
#include <thread>

#include "game/home/PlayerFixture.h"
#include "game/save/FolderCloudStore.h"
#include "game/save/StoreCloudBridge.h"
#include "game/save/iCloudFileManager.h"

namespace {

// Adds a cloud folder and two recorders to the player fixture: heard keeps the cloud events with
// their first number, and panels keeps the dialogs that were opened or closed.
class CloudProgress : public cqtest::Player {
protected:
    std::vector<std::string> heard;
    std::vector<std::string> panels;
    // Returning false lets the event travel on, which matters because the player manager has to
    // receive the same event after this recorder.
    std::function<bool(const cq::EventArgs&)> onDownload = [this](const cq::EventArgs& a) {
        heard.push_back("CloudDownload " + std::to_string(a.Int(0)));
        return false;
    };
    std::function<bool(const cq::EventArgs&)> onEnabled = [this](const cq::EventArgs& a) {
        heard.push_back("CloudEnabled " + std::to_string(a.Int(0)));
        return false;
    };

    void SetUp() override {
        Player::SetUp();
        cq::PlayerManager::SetPanelRequest([this](const std::string& p, bool open) { panels.push_back((open ? "open " : "close ") + p); });
        // Before the player manager, which answers CloudDownload itself.
        Bus()->Register(cq::EventNames::CloudDownload, cq::EventHandler::Of(onDownload), 100);
        Bus()->Register(cq::EventNames::CloudEnabled, cq::EventHandler::Of(onEnabled), 100);
    }
    // The panel callback captures this fixture, so it is withdrawn before the base class tears the
    // rest down.
    void TearDown() override {
        cq::PlayerManager::SetPanelRequest(nullptr);
        Player::TearDown();
    }
    // Puts a real bridge over a plain directory. The cloud, the local data, the downloads and the
    // version list have separate places under the temporary directory, so a test can inspect or
    // spoil one side alone.
    void UseCloudFolder() {
        std::filesystem::create_directories(dir / "cloud");
        cq::StoreCloudBridge::Folders f{(dir / "data").string(), (dir / "download").string(), (dir / "versions.json").string()};
        cq::iCloudFileManager::Instance()->SetBridge(
            std::make_shared<cq::StoreCloudBridge>(std::make_unique<cq::FolderCloudStore>((dir / "cloud").string()), f));
    }
    // Frames at the fixed clock until `done`; the bridge's worker runs at the wall clock meanwhile.
    bool Until(const std::function<bool()>& done) {
        // Gives up after 2000 rounds, at least 4 seconds of wall time, so a reply that never comes
        // fails the test instead of hanging it.
        for (int i = 0; i < 2000 && !done(); ++i) {
            eng::Engine::Step(1.0f / 32);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Searches everything recorded so far, so an event that came before the call counts too. A
    // test that repeats a scenario must clear the list first.
    bool Heard(const std::string& what) {
        return Until([&] { return std::find(heard.begin(), heard.end(), what) != heard.end(); });
    }
    // A save with `coins` in the cloud folder.
    void CloudHolds(int coins) {
        // Writes straight into the cloud folder without going through the bridge, as if another
        // device had uploaded the save.
        auto other = cq::Account4::Create();
        other->coin = coins;
        ASSERT_TRUE(cq::AccountIOHandler::SerializeToFile(*other, (dir / "cloud" / "account.sav").string()));
    }
};

TEST_F(CloudProgress, TheChoiceDialogTakesTheCloudCopyOrKeepsThisDevicesProgress) {
    for (int choice : {1, 0}) {
        SCOPED_TRACE(choice);
        // The second pass must not see events, saves or the sync setting of the first, so these
        // are reset before a new manager is made.
        heard.clear();
        std::filesystem::remove_all(dir / "cloud");
        std::filesystem::remove_all(dir / "data");
        eng::Preferences::SetInt("Cloud", 0);
        UseCloudFolder();
        CloudHolds(777);
        cq::PlayerManager* p = Make();
        p->ChangeCoinAtOther(5);
        Bus()->Call(cq::EventNames::EnableCloud);
        // The value -1 is the question to the player. Until it is answered nothing is decided and
        // sync stays off.
        ASSERT_TRUE(Heard("CloudDownload -1"));
        EXPECT_FALSE(p->Cloud());
        // The answer travels on the same event as the question, 1 for the cloud copy and 0 for
        // this device. Taking the copy ends with CloudDownload 4, keeping the progress ends with
        // CloudEnabled 5.
        Bus()->Call(cq::EventNames::CloudDownload, cq::EventArgs1Int(choice));
        ASSERT_TRUE(Heard(choice == 1 ? "CloudDownload 4" : "CloudEnabled 5"));
        EXPECT_TRUE(p->Cloud());
        EXPECT_EQ(eng::Preferences::GetInt("Cloud"), 1);
        // The device holds 25 coins, the 20 of a new account plus the 5 added above, which keeps
        // it distinct from the 777 in the cloud.
        EXPECT_EQ(p->Account()->coin, choice == 1 ? 777 : 25);
        auto cloud = cq::AccountIOHandler::DeserializeFromFile((dir / "cloud" / "account.sav").string());
        ASSERT_TRUE(cloud);
        EXPECT_EQ(cloud->coin, choice == 1 ? 777 : 25);
        // The local file follows whichever copy won.
        auto local = cq::AccountIOHandler::DeserializeFromFile(cq::PlayerManager::AccountPath());
        ASSERT_TRUE(local);
        EXPECT_EQ(local->coin, p->Account()->coin);

        // With sync on, a lasting change reaches both.
        p->ChangeCoinAtOther(1);
        p->SaveDocument();
        // The upload happens on the bridge's worker, so the cloud file is polled. A read that
        // yields no account counts as not done yet.
        ASSERT_TRUE(Until([&] {
            auto c = cq::AccountIOHandler::DeserializeFromFile((dir / "cloud" / "account.sav").string());
            return c && c->coin == p->Account()->coin;
        }));
        // The step after Destroy lets the engine carry out the removal before the next pass makes
        // another manager.
        eng::GameObject::Destroy(p->Object());
        eng::Engine::Step(1.0f / 32);
    }
}

TEST_F(CloudProgress, ACloudCopyThatIsNotAnAccountNeverReplacesTheProgress) {
    UseCloudFolder();
    cqtest::WriteFile(dir / "cloud" / "account.sav", "this is no save");
    cq::PlayerManager* p = Make();
    p->ChangeCoinAtOther(5);
    p->SaveDocument();
    // Kept as raw bytes, so the later comparison also catches a rewrite that leaves the coins
    // unchanged.
    const std::string before = cqtest::ReadFile(cq::PlayerManager::AccountPath());
    Bus()->Call(cq::EventNames::EnableCloud);
    ASSERT_TRUE(Heard("CloudDownload -1"));
    Bus()->Call(cq::EventNames::CloudDownload, cq::EventArgs1Int(1));
    // The unreadable copy is discovered only after the player chose it. The attempt ends with 3,
    // and sync, the progress in memory and both files stay as they were.
    ASSERT_TRUE(Heard("CloudDownload 3"));
    EXPECT_FALSE(p->Cloud());
    EXPECT_EQ(eng::Preferences::GetInt("Cloud"), 0);
    EXPECT_EQ(p->Account()->coin, 25);
    EXPECT_EQ(cqtest::ReadFile(cq::PlayerManager::AccountPath()), before);
    EXPECT_EQ(cqtest::ReadFile(dir / "cloud" / "account.sav"), "this is no save");
}

TEST_F(CloudProgress, WithoutACloudTheExceptionDialogOpensAndSyncStaysOff) {
    cq::iCloudFileManager::Instance()->SetBridge(std::make_shared<cq::NoCloudBridge>());
    cq::PlayerManager* p = Make();
    Bus()->Call(cq::EventNames::EnableCloud);
    // No frame is stepped before this check, so the manager has to react within the call itself,
    // closing the choice dialog before it opens the exception dialog.
    EXPECT_EQ(panels, (std::vector<std::string>{"close iCloud_Sync_dialog2", "open iCloud_Sync_exception"}));
    EXPECT_FALSE(p->Cloud());
    EXPECT_EQ(eng::Preferences::GetInt("Cloud"), 0);
}

}  // namespace
