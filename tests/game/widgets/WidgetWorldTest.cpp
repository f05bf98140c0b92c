// The widgets of the shipped review panel in a real run: the pools of the shipped base scene, their
// templates from the "ui_prefabs" archive, the icons from theirs, and the sounds through SfxManager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../dungeon/RunFixture.h"
#include "../ui/UiWorld.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/PoolManager.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/SfxManager.h"
#include "game/character/Inventory.h"
#include "game/data/InventoryItemList.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/tiles/TilesComponents.h"
#include "game/widgets/IconSprites.h"
#include "game/widgets/UIInfoEffectList.h"
#include "game/widgets/UIInventorySlot.h"
#include "game/widgets/UINumberChart.h"
#include "game/widgets/UiPoint.h"
#include "game/widgets/WidgetComponents.h"

namespace {

using cqtest::kDt;

// The objects named `names` of a shipped scene, as a scene of their own.
nlohmann::json ShippedObjects(const char* scene, std::initializer_list<const char*> names) {
    auto data = nlohmann::json::parse(cqtest::ReadFile(cqtest::ContentDir() / "scenes" / scene));
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& o : data["objects"])
        for (const char* n : names)
            if (o["name"] == n) objects.push_back(o);
    return nlohmann::json{{"objects", objects}};
}

class Widgets : public dungeontest::RunWorld {
protected:
    // The archives with the build's icons and sounds, which the plain pack of the run tests leaves out.
    static void SetUpTestSuite() {
        packed = new cqtest::TempDir();
        const auto bin = cqtest::BinaryDir();
        const std::string cmd = (bin / "cragmoor").string() + " pack --content " + cqtest::ContentDir().string() +
                                " --sound " + (bin / "sound").string() + " --icons " + (bin / "icons").string() +
                                " --out " + (packed->Path() / "assetbundles").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    void SetUp() override {
        eng::RegisterUiComponents();
        cq::RegisterLocalizationComponents();
        cq::RegisterPanelComponents();
        cq::RegisterAudioComponents();
        cq::RegisterWidgetComponents();
        cq::RegisterTilesComponents();
        OpenWorld("widgets_base", cqtest::RunManagers());
        if (HasFatalFailure()) return;
        LoadArchives({"layouts", "rooms", "galleries_tiles", "ui_prefabs", "data", "ui_items", "ui_buffs", "sound"});
        cq::InstallIconSprites();
        eng::RectTransform::SetScreenSize({540, 960});
        eng::SceneManager::AddSceneData("interface", uitest::InterfaceScene(), "interface");
        eng::SceneManager::AddSceneData("pools", ShippedObjects("base.json", {"Pools"}), "pools");
        eng::SceneManager::AddSceneData("audio", ShippedObjects("game.json", {"Audio"}), "audio");
        for (const char* s : {"interface", "pools", "audio"}) eng::SceneManager::LoadSceneAsync(s, eng::LoadSceneMode::Additive);
        Frames(1);
        ASSERT_TRUE(cq::UIManager::Instance() && cq::PoolManager::Instance() && cq::SfxManager::Instance());
        StartRun(0, 0, 0);
        ASSERT_FALSE(HasFailure());
        panel = cq::UIManager::Instance()->DisplayUI("hudwidgets");
        ASSERT_TRUE(panel);
        Frames(8);
    }
    void TearDown() override {
        eng::Sprites::SetSource(nullptr);
        RunWorld::TearDown();
    }

    template <typename T>
    T* At(const std::string& path) const {
        eng::GameObject* o = panel->FindChild(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    cq::UIInventorySlot* Slot(int i) const { return At<cq::UIInventorySlot>("Sheet/Inventory/Slot" + std::to_string(i)); }
    // What a slot shows: "" when empty, else the icon's item (by picture) and the count text.
    static std::string Shows(cq::UIInventorySlot* slot) {
        if (!slot->icon->Object()->ActiveSelf()) return "";
        std::string shown = slot->icon->sprite ? "icon" : "no icon";
        if (slot->cnt->Object()->ActiveSelf()) shown += " " + slot->cnt->text;
        return shown;
    }
    static cq::BehaviourExPool* Pool(const std::string& name) {
        eng::GameObject* o = eng::GameObject::Find("Pools/" + name);
        return o ? o->GetComponent<cq::BehaviourExPool>() : nullptr;
    }
    template <typename T>
    static std::vector<T*> Below(eng::GameObject* root) {
        std::vector<T*> found;
        root->GetComponentsInChildren(found, true);
        return found;
    }
    static int Item(const char* key) { return Id<cq::InventoryItemInfo>(key); }

    eng::GameObject* panel = nullptr;
};

// A gain shows the slot as it was until the flight lands, then the new content with its sound; a loss
// shows the new content as its flight starts; the count text appears from 2 on; changes fly one at a
// time, in order.
TEST_F(Widgets, SlotChangesFlyOneAtATime) {
    cq::Inventory* pack = Level()->Inventory();
    ASSERT_TRUE(pack);
    int slotIndex = 0;
    while (slotIndex < pack->Capacity() && !(*pack)[slotIndex]->Empty()) ++slotIndex;
    ASSERT_LT(slotIndex, pack->Capacity());
    const std::string fly = "Sheet/Fly/Fly" + std::to_string(slotIndex);
    cq::UIInventorySlot* slot = Slot(slotIndex);
    ASSERT_TRUE(slot);
    slot->UpdateInfo();
    const int torch = Item("it_glowstone");
    ASSERT_GE(torch, 0);
    const eng::Vec2 room{270, 400};

    // Two gains queued at once, as two pick-ups in one tap would raise them.
    slot->GetItem(torch, 1, 1, room);
    slot->GetItem(torch, 1, 2, room);
    Frames(1);
    EXPECT_EQ(Shows(slot), "") << "empty until the first flight lands";
    eng::GameObject* flyer = panel->FindChild(fly + "Get");
    ASSERT_TRUE(flyer && flyer->ActiveSelf());
    // One frame into the flight, where the flight says it is.
    const eng::Vec2 start = cq::UiPointOf(flyer);
    const eng::Vec2 expected = slot->getItemEffect->PositionAt(kDt / slot->getItemEffect->Duration());
    EXPECT_NEAR(start.x, expected.x, 0.5f);
    EXPECT_NEAR(start.y, expected.y, 0.5f);
    EXPECT_LT(std::abs(start.y - room.y), 40.0f) << "it starts from the room";
    Frames(6);
    const eng::Vec2 middle = cq::UiPointOf(flyer);
    const eng::Vec2 target = cq::UiPointOf(slot->icon->Object());
    // Off the straight line from the room to the slot: the flight bends.
    const float across = (target.x - room.x) * (middle.y - room.y) - (target.y - room.y) * (middle.x - room.x);
    EXPECT_GT(std::abs(across), 100.0f);
    EXPECT_TRUE(FramesUntil([&] { return Shows(slot) != ""; }, 20));
    EXPECT_EQ(Shows(slot), "icon") << "a count of 1 has no count text";
    EXPECT_TRUE(cq::SfxManager::Instance()->AudioCache().count("GetItem")) << "the landing played its sound";
    EXPECT_EQ(slot->Changes().size(), 1u) << "the second waits its turn";
    pack->AddItem(torch, 2);  // what the run now holds in the slot, shown once the queue is done
    ASSERT_EQ((*pack)[slotIndex]->cnt, 2);
    EXPECT_TRUE(FramesUntil([&] { return slot->Changes().empty(); }, 40));
    EXPECT_EQ(Shows(slot), "icon x2");
    EXPECT_FALSE(flyer->ActiveSelf());

    // Losing the last ones empties the slot as the flight starts.
    pack->DropItemAtIdx(slotIndex);
    slot->LoseItem(torch, 2, 0);
    Frames(1);
    EXPECT_EQ(Shows(slot), "");
    EXPECT_TRUE(panel->FindChild(fly + "Lose")->ActiveSelf());
    EXPECT_TRUE(FramesUntil([&] { return slot->Changes().empty(); }, 40));
    EXPECT_EQ(Shows(slot), "");
    EXPECT_TRUE(cq::SfxManager::Instance()->AudioCache().count("LoseItem"));
}

// A number aimed at a slot floats up from that slot alone with its stat's icon and the colour of its
// sign; one aimed at a room, or at another slot, is not the slot's.
TEST_F(Widgets, TileNumbersReachOnlyTheirSlot) {
    struct Case {
        int image, value, x, y;
        int slot;  // the slot that takes it, -1 for none
        const char* text;
    } cases[] = {
        {cq::GameConstant::CoinImageIndex, 3, -1, 4, 4, "<color=green>+3</color>"},
        {cq::GameConstant::HpImageIndex, -2, -1, 0, 0, "<color=red>-2</color>"},
        {cq::GameConstant::HpImageIndex, -2, 2, 4, -1, ""},  // a room at (2, 4)
        {cq::GameConstant::HpImageIndex, 1, -1, 12, -1, ""},  // no such slot
    };
    for (const auto& c : cases) {
        Bus()->Call(cq::EventNames::TileNumberText, cq::EventArgs1Str4Int("ids_buff_restore", c.image, c.value, c.x, c.y));
        for (int i = 0; i < 12; ++i) {
            cq::UIInfoEffectList* list = Slot(i)->effectList;
            ASSERT_TRUE(list);
            ASSERT_EQ(list->Pending().size(), i == c.slot ? 1u : 0u) << "slot " << i << " for " << c.x << "," << c.y;
            if (i != c.slot) continue;
            EXPECT_EQ(list->Pending()[0].text, c.text);
            EXPECT_EQ(list->Pending()[0].extra, "ids_buff_restore");
            EXPECT_EQ(list->Pending()[0].sprite, Slot(i)->sprites[static_cast<std::size_t>(c.image)]);
        }
        Frames(1);
    }
    // The notice shows its stat's icon from the archives.
    std::vector<cq::UIInfoEffect*> shown = Below<cq::UIInfoEffect>(panel->FindChild("Sheet/Inventory/Slot4/Notices"));
    ASSERT_EQ(shown.size(), 1u);
    auto* icon = shown[0]->Object()->FindChild("Chip/Icon")->GetComponent<eng::Image>();
    EXPECT_TRUE(icon->sprite && icon->Object()->ActiveSelf());
    EXPECT_EQ(shown[0]->Object()->FindChild("Chip/Text")->GetComponent<eng::Text>()->text, "<color=green>+3</color>");
}

// Two changes of one frame throw two numbers, the second timeCollisionDelay after the first; finished
// numbers and notices go back to their pools, and later bursts take them again instead of new ones.
TEST_F(Widgets, PopUpsStaggerAndComeBackToTheirPools) {
    auto* coins = At<cq::UINumberChart>("Sheet/Coins");
    auto* notices = At<cq::UIInfoEffectList>("Sheet/Notices");
    ASSERT_TRUE(coins && notices);
    cq::BehaviourExPool* numberPool = Pool("numberChange");
    cq::BehaviourExPool* noticePool = Pool("infoEffect");
    ASSERT_TRUE(numberPool && noticePool);
    eng::GameObject* numbersAt = coins->output->Object();
    auto live = [](eng::GameObject* root, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        int n = 0;
        for (T* e : Below<T>(root)) n += e->Object()->ActiveSelf();
        return n;
    };
    std::set<const void*> made;
    auto remember = [&] {
        for (auto* e : Below<cq::UINumberChangeEffect>(numbersAt)) made.insert(e);
        for (auto* e : Below<cq::UIInfoEffect>(notices->Object())) made.insert(e);
    };
    for (int round = 0; round < 3; ++round) {
        coins->Change(45, 3);
        coins->Change(40, -5);
        notices->Play(nullptr, "buff:Haunted", "<color=red>-Haunted</color>", "");
        notices->Play(nullptr, "", "<color=green>+Panic</color>", "");
        EXPECT_EQ(coins->output->text, "40");
        // Both of a burst count down from the frame they came: the first is out in the next frame, the
        // second once timeCollisionDelay has passed since then.
        int frame = 0;
        auto until = [&](float seconds) {
            const int last = static_cast<int>(std::ceil(seconds / kDt - 1e-4f));
            Frames(last - 1 - frame);
            frame = last - 1;
        };
        auto step = [&] {
            Frames(1);
            ++frame;
            remember();
        };
        step();
        EXPECT_EQ(live(numbersAt, static_cast<cq::UINumberChangeEffect*>(nullptr)), 1);
        EXPECT_EQ(live(notices->Object(), static_cast<cq::UIInfoEffect*>(nullptr)), 1);
        until(coins->timeCollisionDelay);
        EXPECT_EQ(live(numbersAt, static_cast<cq::UINumberChangeEffect*>(nullptr)), 1);
        step();
        EXPECT_EQ(live(numbersAt, static_cast<cq::UINumberChangeEffect*>(nullptr)), 2);
        until(notices->timeCollisionDelay);
        EXPECT_EQ(live(notices->Object(), static_cast<cq::UIInfoEffect*>(nullptr)), 1);
        step();
        EXPECT_EQ(live(notices->Object(), static_cast<cq::UIInfoEffect*>(nullptr)), 2);
        // The signs pick their motions.
        std::vector<std::string> states;
        for (auto* e : Below<cq::UINumberChangeEffect>(numbersAt))
            if (e->Object()->ActiveSelf()) states.push_back(e->text->text + " " + e->anim->CurrentState());
        std::sort(states.begin(), states.end());
        EXPECT_EQ(states, (std::vector<std::string>{"+3 go_up_effect", "-5 go_down_effect"}));
        EXPECT_TRUE(FramesUntil([&] { return numberPool->FreeCount() == 2 && noticePool->FreeCount() == 2; }, 80));
        EXPECT_EQ(live(numbersAt, static_cast<cq::UINumberChangeEffect*>(nullptr)), 0);
    }
    EXPECT_EQ(made.size(), 4u) << "two numbers and two notices, made once and taken again";
}

}  // namespace
