// `cragmoor cloud` against a real WebDAV server: a save pushed from one data folder and pulled into
// another is the same account; a cloud copy that is not a save is left in place and the local save kept;
// a newer cloud copy is told apart; the settings keep the password to their owner and out of every line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "engine/nrbf/peer/MonoPeer.h"
#include "support/LocalWebDav.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int status;
    std::string output;
};

class CloudCommand : public ::testing::Test {
protected:
    cqtest::TempDir dir;
    cqtest::LocalWebDav dav{dir / "dav"};

    // The command for one device: its own data folder, the shared config folder.
    Outcome Cragmoor(const std::string& device, const std::string& args, const std::string& input = "") {
        const std::string env = "CRAGMOOR_DATA_DIR=" + cqtest::ShellQuote((dir / device).string()) +
                                " CRAGMOOR_CONFIG_DIR=" + cqtest::ShellQuote((dir / "config").string());
        const std::string cmd = "printf '%s\\n' " + cqtest::ShellQuote(input) + " | " + env + " " +
                                cqtest::ShellQuote((cqtest::BinaryDir() / "cragmoor").string()) + " " + args + " 2>&1";
        Outcome r;
        r.status = cqtest::RunCommand(cmd, r.output);
        return r;
    }
    std::string Save(const std::string& device) { return (dir / device / "account.sav").string(); }
    // A save of the committed sample accounts, written into a device's data folder.
    void Place(const std::string& device, const char* sample) {
        std::filesystem::create_directories(dir / device);
        const auto json = (cqtest::SourceDir() / "tests/game/save/expected" / (std::string(sample) + ".json")).string();
        ASSERT_EQ(Cragmoor(device, "save write " + json + " " + Save(device)).status, 0);
    }
    void Setup(const std::string& password = cqtest::LocalWebDav::kPassword) {
        const auto r = Cragmoor("a", "cloud setup webdav " + dav.Url() + " " + cqtest::LocalWebDav::kUser, password);
        ASSERT_EQ(r.status, 0) << r.output;
    }
};

TEST_F(CloudCommand, APushFromOneDeviceAndAPullIntoAnotherGiveTheSameAccount) {
    Setup();
    struct stat info {};
    ASSERT_EQ(::stat((dir / "config" / "cloud.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Place("a", "rich");
    const auto pushed = Cragmoor("a", "cloud push");
    ASSERT_EQ(pushed.status, 0) << pushed.output;
    const auto pulled = Cragmoor("b", "cloud pull");
    ASSERT_EQ(pulled.status, 0) << pulled.output;
    const auto ours = Cragmoor("a", "save dump " + Save("a"));
    ASSERT_EQ(ours.status, 0);
    EXPECT_EQ(Cragmoor("b", "save dump " + Save("b")).output, ours.output);

    // Pulling over a save keeps the one it replaces.
    Place("c", "fresh");
    ASSERT_EQ(Cragmoor("c", "cloud pull").status, 0);
    EXPECT_EQ(Cragmoor("c", "save dump " + Save("c")).output, ours.output);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "c"))
        kept += e.path().filename().string().rfind("account.sav.before-pull-", 0) == 0;
    EXPECT_EQ(kept, 1);

    for (const auto& r : {pushed, pulled}) EXPECT_EQ(r.output.find(cqtest::LocalWebDav::kPassword), std::string::npos);
}

TEST_F(CloudCommand, ACloudCopyThatIsNotASaveIsLeftInPlaceAndTheLocalSaveKept) {
    Setup();
    Place("a", "fresh");
    cqtest::WriteFile(dav.Document("account.sav"), "not a save at all");
    const std::string before = cqtest::ReadFile(Save("a"));
    const auto r = Cragmoor("a", "cloud pull");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("not a readable save"), std::string::npos) << r.output;
    EXPECT_EQ(cqtest::ReadFile(Save("a")), before);
    EXPECT_EQ(cqtest::ReadFile(dav.Document("account.sav")), "not a save at all");
}

// Another device saved later: this one's status says the cloud copy is newer, and a plain push, which
// would overwrite a copy this device has never seen, is refused until the player asks to replace it.
TEST_F(CloudCommand, ANewerCloudCopyIsToldAndNotOverwrittenUnasked) {
    Setup();
    Place("old", "rich");
    std::string later = cqtest::ReadFile(cqtest::SourceDir() / "tests/game/save/expected/rich.json");
    const std::string stamp = "\"updateTime\": {\"year\": 2018";
    later.replace(later.find(stamp), stamp.size(), "\"updateTime\": {\"year\": 2019");
    cqtest::WriteFile(dir / "later.json", later);
    std::filesystem::create_directories(dir / "new");
    ASSERT_EQ(Cragmoor("new", "save write " + (dir / "later.json").string() + " " + Save("new")).status, 0);
    ASSERT_EQ(Cragmoor("new", "cloud push").status, 0);

    const auto status = Cragmoor("old", "cloud status");
    EXPECT_EQ(status.status, 0) << status.output;
    EXPECT_NE(status.output.find("a version this device has not seen"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("the cloud save is newer"), std::string::npos) << status.output;
    const auto refused = Cragmoor("old", "cloud push");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("conflict"), std::string::npos) << refused.output;
    EXPECT_EQ(cqtest::ReadFile(dav.Document("account.sav")), cqtest::ReadFile(Save("new")));
    EXPECT_EQ(Cragmoor("old", "cloud push --replace").status, 0);
    EXPECT_EQ(cqtest::ReadFile(dav.Document("account.sav")), cqtest::ReadFile(Save("old")));
    EXPECT_NE(Cragmoor("new", "cloud status").output.find("the local save is newer"), std::string::npos);
}

TEST_F(CloudCommand, AWrongPasswordIsRefusedWithoutShowingIt) {
    Setup("wrong-password");
    Place("a", "fresh");
    const auto r = Cragmoor("a", "cloud push");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("refused the user name or password"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("wrong-password"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dav.Document("account.sav")));
}

}  // namespace
