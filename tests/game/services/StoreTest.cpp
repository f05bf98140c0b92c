// The store against the sandbox payment service and its own records: every purchase road through the
// payment sheet, stops at each point between payment and credit, restore, and receipts that do not check out.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "game/frame/EventNames.h"
#include "game/save/Account.h"
#include "game/services/IAPManager.h"
#include "game/services/SandboxPaymentService.h"
#include "game/services/ServicesComponents.h"
#include "game/services/UISandboxSheet.h"
#include "game/services/UIShop.h"
#include "game/ui/UiWorld.h"

namespace {

using cq::SandboxAnswer;

class Store : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterServicesComponents();
        UiWorld::SetUp();
        if (HasFatalFailure()) return;
        // The shipped scene's object tagged for shopping, with the payment channel's button.
        auto game = nlohmann::json::parse(cqtest::ReadFile(cqtest::ContentDir() / "scenes" / "game.json"));
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& o : game["objects"])
            if (o["name"] == "Shopping") objects.push_back(o);
        ASSERT_EQ(objects.size(), 1u);
        eng::SceneManager::AddSceneData("shopping", nlohmann::json{{"objects", objects}}, "shopping");
        eng::SceneManager::LoadSceneAsync("shopping");
        Frames(2);
        ASSERT_TRUE(FramesUntil([] { return Manager() && Manager()->Initialized(); }, 20));
        startCoins = Coins();
    }

    static cq::IAPManager* Manager() { return cq::GameManager::Instance()->IAPManager(); }
    static cq::SandboxPaymentService* Sandbox() { return dynamic_cast<cq::SandboxPaymentService*>(Manager()->Service()); }
    static int Coins() { return Player()->Account()->coin; }
    static int PackCoins(int i) { return Data()->GetData<cq::IapInfo>(i)->count; }

    // The game stops and starts again over the same folders: the account, the purchase record and the
    // sandbox's own file are all that is left.
    void Restart() {
        const int start = startCoins;
        Store::TearDown();
        Store::SetUp();
        startCoins = start;
        Frames(2);
    }

    // What the shop's pack button does: the IAP event, through the game manager and the payment channel.
    void Buy(const std::string& product) {
        Bus()->Call(cq::EventNames::IAP, cq::EventArgs1Str(product));
        Frames(1);
    }

    static nlohmann::json ReadJson(const std::string& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }
    static void WriteJson(const std::string& file, const nlohmann::json& j) { std::ofstream(file) << j.dump(); }

    int startCoins = 0;
};

// Each answer on the sheet: what is credited, what the shop's status says, and whether the failure
// dialog opens. A slow test card is credited only once its payment has come through.
TEST_F(Store, EveryAnswerOfThePaymentSheet) {
    struct Case {
        const char* button;
        int pack;
        bool credited;
        const char* status;
        bool failDialog;
    };
    const Case cases[] = {
        {"Buy", 0, true, "ids_shop_status_credited", false},
        {"Cancel", 1, false, "ids_shop_status_cancelled", false},
        {"Decline", 1, false, "ids_shop_status_failed", true},
        {"Slow", 2, true, "ids_shop_status_credited", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int before = Coins();
        Buy("coin" + std::to_string(c.pack));
        eng::GameObject* sheet = UI()->CurUIs().empty() ? nullptr : UI()->CurUIs().back();
        ASSERT_TRUE(sheet && sheet->GetComponent<cq::UISandboxSheet>()) << "the purchase waits on the sandbox's sheet";
        Click(sheet, std::string("Sheet/") + c.button);
        Frames(3);
        if (std::string(c.button) == "Slow") {
            EXPECT_EQ(Manager()->StatusKey(), "ids_shop_status_pending");
            EXPECT_EQ(Coins(), before) << "nothing before the slow card's payment comes through";
            Frames(static_cast<int>(cq::SandboxPaymentService::kSlowCardSeconds * 32) + 4);
        }
        EXPECT_EQ(Coins(), before + (c.credited ? PackCoins(c.pack) : 0));
        EXPECT_EQ(Manager()->StatusKey(), c.status);
        Settle();
        bool failDialog = false;
        for (eng::GameObject* p : UI()->CurUIs()) failDialog |= p->Name() == cq::IAPManager::kFailPanel;
        EXPECT_EQ(failDialog, c.failDialog);
        for (eng::GameObject* p : std::vector<eng::GameObject*>(UI()->CurUIs())) UI()->CloseUI(p);
        Settle();
    }
}

// Stops at each point between the payment and the end of its transaction: before the game heard of the
// payment, after the record said "crediting" (with and without the coins saved), and after crediting but
// before the store was told. Each pack is credited exactly once.
TEST_F(Store, StopsBetweenPaymentAndCreditCreditOnce) {
    // Paid, then the game stops before the store's answer reached it.
    Buy("coin0");
    ASSERT_TRUE(Sandbox()->Answer(SandboxAnswer::Buy));
    Restart();
    EXPECT_EQ(Coins(), startCoins + PackCoins(0));
    Restart();
    EXPECT_EQ(Coins(), startCoins + PackCoins(0)) << "a finished transaction never comes back";

    // Credited and saved, but the store was never told: it hands the payment back at the next start.
    auto sandbox = ReadJson(cq::IAPManager::SandboxFile());
    ASSERT_EQ(sandbox["transactions"].size(), 1u);
    sandbox["transactions"][0]["state"] = "purchased";
    WriteJson(cq::IAPManager::SandboxFile(), sandbox);
    Restart();
    EXPECT_EQ(Coins(), startCoins + PackCoins(0)) << "the record knows it was credited";
    EXPECT_EQ(ReadJson(cq::IAPManager::SandboxFile())["transactions"][0]["state"], "finished");

    // The record said "crediting" and the stop came before the account was saved, or after.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "account saved" : "account not saved");
        const int before = Coins();
        Buy("coin1");
        ASSERT_TRUE(Sandbox()->Answer(SandboxAnswer::Buy));
        Frames(2);
        ASSERT_EQ(Coins(), before + PackCoins(1));
        const std::string id = ReadJson(cq::IAPManager::SandboxFile())["transactions"].back()["id"];
        auto ledger = ReadJson(cq::IAPManager::LedgerFile());
        auto& entry = ledger["transactions"][id];
        entry["state"] = "crediting";
        // Not saved: the account on disk still holds the coins from before the credit.
        if (!saved) {
            entry["coinsBefore"] = Coins();
            entry["coinsAfter"] = Coins() + PackCoins(1);
        }
        WriteJson(cq::IAPManager::LedgerFile(), ledger);
        Restart();
        EXPECT_EQ(Coins(), before + PackCoins(1) * (saved ? 1 : 2));
        EXPECT_EQ(ReadJson(cq::IAPManager::LedgerFile())["transactions"][id]["state"], "credited");
    }
}

// Restore hands back what the store holds unfinished, once; a receipt the store did not issue, or for
// another product, credits nothing.
TEST_F(Store, RestoreAndReceiptsThatDoNotCheckOut) {
    Buy("coin2");
    ASSERT_TRUE(Sandbox()->Answer(SandboxAnswer::Buy));
    Frames(2);
    auto sandbox = ReadJson(cq::IAPManager::SandboxFile());
    sandbox["transactions"][0]["state"] = "purchased";
    sandbox["transactions"].push_back({{"id", "sbx-900000"}, {"product", "coin0"}, {"time", 1}, {"state", "purchased"}});
    WriteJson(cq::IAPManager::SandboxFile(), sandbox);
    Restart();
    const int afterStart = Coins();
    EXPECT_EQ(afterStart, startCoins + PackCoins(2) + PackCoins(0)) << "the unfinished one comes back at start";
    Manager()->Restore();
    Frames(3);
    EXPECT_EQ(Coins(), afterStart);
    EXPECT_EQ(Manager()->StatusKey(), "ids_shop_status_restored");

    cq::Product pack;
    pack.definition.id = "coin1";
    const cq::Receipt forged[] = {
        {"sandbox", "coin1", "sbx-999999", 5},       // never issued
        {"sandbox", "coin2", "sbx-900000", 1},       // issued for another product
        {"elsewhere", "coin0", "sbx-900000", 1},     // another store's
        {"sandbox", "coin1", "", 0},
    };
    for (const cq::Receipt& r : forged) {
        cq::Product p = pack;
        p.definition.id = r.productId.empty() ? "coin1" : r.productId;
        Manager()->ProcessPurchase(p, r);
    }
    EXPECT_EQ(Coins(), afterStart);
    EXPECT_GE(Logged("does not check out"), 4);
}

// A purchase record that cannot be read is kept aside and stops crediting rather than crediting twice.
TEST_F(Store, UnreadableRecordIsKeptAsideAndCreditsNothing) {
    std::ofstream(cq::IAPManager::LedgerFile()) << "{\"transactions\": [1, 2";
    Restart();
    Buy("coin0");
    ASSERT_TRUE(Sandbox()->Answer(SandboxAnswer::Buy));
    Frames(3);
    EXPECT_EQ(Coins(), startCoins);
    bool aside = false;
    for (const auto& e : std::filesystem::directory_iterator(eng::Folders::Data()))
        aside |= e.path().filename().string().rfind("purchases.json.unreadable", 0) == 0;
    EXPECT_TRUE(aside);
    EXPECT_EQ(ReadJson(cq::IAPManager::SandboxFile())["transactions"][0]["state"], "purchased")
        << "the payment stays open at the store for later";
}

}  // namespace
