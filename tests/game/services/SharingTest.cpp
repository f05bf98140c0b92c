// Sharing into the shares folder (a named picture, the game's own frame, no picture at all) and the cloud
// dialogs' answers.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "game/frame/EventNames.h"
#include "game/services/GeneralSharing.h"
#include "game/services/ServicesComponents.h"
#include "game/ui/UiWorld.h"
#include "support/EventLog.h"

namespace {

namespace fs = std::filesystem;

class Sharing : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterServicesComponents();
        UiWorld::SetUp();
        if (HasFatalFailure()) return;
        sharing = eng::GameObject::Create("Sharing")->AddComponent<cq::GeneralSharing>();
        Frames(1);
        // A real picture to share: one of the review shots.
        picture = (cqtest::ContentDir().parent_path() / "docs" / "screens" / "widgets" / "en" / "widgets.png").string();
        ASSERT_TRUE(eng::AtomicFile::Read(picture, pictureBytes));
    }
    void TearDown() override {
        cq::GeneralSharing::SetFrameCapture(nullptr);
        UiWorld::TearDown();
    }

    static std::set<std::string> Shared(const std::string& extension) {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(cq::GeneralSharing::SharesFolder(), ec))
            if (e.path().extension() == extension) out.insert(e.path().string());
        return out;
    }
    static std::string Read(const std::string& file) {
        std::string bytes;
        eng::AtomicFile::Read(file, bytes);
        return bytes;
    }

    cq::GeneralSharing* sharing = nullptr;
    std::string picture;
    std::string pictureBytes;
};

// The share waits one frame, then writes the picture and the text (message, line break, space, link);
// a second share replaces the temporary picture and adds its own pair beside the first.
TEST_F(Sharing, PictureAndTextLandInTheSharesFolder) {
    const int before = cq::GeneralSharing::Last().serial;
    std::string pasted;
    cq::GeneralSharing::SetClipboard([&pasted](const std::string& text) { pasted = text; });
    sharing->OnShareTextWithImage(picture, "Back from the deep", "https://example.org/get");
    Frames(1);
    EXPECT_EQ(cq::GeneralSharing::Last().serial, before) << "nothing before the frame's wait";
    Frames(1);
    const cq::ShareResult first = cq::GeneralSharing::Last();
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(Read(first.text), "Back from the deep\n https://example.org/get");
    EXPECT_EQ(Read(first.picture), pictureBytes);
    EXPECT_EQ(pasted, "Back from the deep\n https://example.org/get") << "the text is on the clipboard too";
    cq::GeneralSharing::SetClipboard(nullptr);

    // The game's own frame when the named picture is not a PNG.
    const std::string framed = "\x89PNG\r\n\x1a\nframe";
    cq::GeneralSharing::SetFrameCapture([&framed](const std::string& path, std::string& error) {
        return eng::AtomicFile::Write(path, framed, error);
    });
    sharing->OnShareTextWithImage(first.text, "Second", "https://example.org/2");
    Frames(2);
    const cq::ShareResult second = cq::GeneralSharing::Last();
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(Read(second.picture), framed);
    EXPECT_EQ(Read(cq::GeneralSharing::TempFile()), framed) << "one temporary picture, replaced";
    EXPECT_EQ(Shared(".png").size(), 2u);
    EXPECT_EQ(Shared(".txt").size(), 2u);
}

// Without a picture and without a screen the text is still shared, and the result says the picture is missing.
TEST_F(Sharing, NoPictureStillSharesTheText) {
    sharing->OnShareTextWithImage("shareImg/missing.jpg", "Only words", "https://example.org");
    Frames(2);
    const cq::ShareResult r = cq::GeneralSharing::Last();
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.picture.empty());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Read(r.text), "Only words\n https://example.org");
    EXPECT_TRUE(Shared(".png").empty());
}

// The choice between this device's save and the cloud copy raises CloudDownload with the player's answer
// over the waiting dialog; retrying after a failure turns sync on again and closes the waiting dialog.
TEST_F(Sharing, CloudDialogsAnswerAsThePlayerChooses) {
    struct Case {
        const char* dialog;
        const char* button;
        const char* event;
        std::string raised;
        bool waiting;
    };
    const Case cases[] = {
        {"iCloud_Sync_dialog1", "Box/Left", "CloudDownload", "CloudDownload(0)", true},
        {"iCloud_Sync_dialog1", "Box/Right", "CloudDownload", "CloudDownload(1)", true},
        {"iCloud_Sync_fail", "Box/Right", "EnableCloud", "EnableCloud()", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.button);
        cqtest::EventLog events;
        events.Listen(c.event, 0);
        UI()->DisplayUI("iCloud_Sync_dialog2");
        eng::GameObject* dialog = UI()->DisplayUI(c.dialog);
        ASSERT_TRUE(dialog);
        Click(dialog, c.button);
        ASSERT_FALSE(events.Of(c.event).empty());
        EXPECT_EQ(events.Of(c.event)[0], c.raised);
        // Read at once: the cloud's own answer may come on a later frame and take the waiting dialog away.
        bool waiting = false, open = false;
        for (eng::GameObject* p : UI()->CurUIs()) waiting |= p->Name() == "iCloud_Sync_dialog2";
        EXPECT_EQ(waiting, c.waiting);
        Settle();
        for (eng::GameObject* p : UI()->CurUIs()) open |= p == dialog;
        EXPECT_FALSE(open) << "the dialog closes on its answer";
        events.Stop();
        for (eng::GameObject* p : std::vector<eng::GameObject*>(UI()->CurUIs())) UI()->CloseUI(p);
        Settle();
    }
}

}  // namespace
