/*
 * Checks the skills of monsters and heroes against a battle set up by the BattleWorld fixture.
 * Monster skills go from a table entry through Read to Skill::Create; Action then applies the
 * effect, raises the animation events and returns a duration. Hero passives come from
 * HeroSkill::ReadSkill, react to bus events between Init and Destroy, and show up as
 * TileNumberText or EnemyHPChanged lines. Expected values are mostly read from the live objects
 * just before a step, so the order of statements within a test matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "BattleWorld.h"
#include "engine/core/Console.h"
#include "game/battle/HeroSkill.h"
#include "game/dungeon/DungeonServices.h"
#include "game/battle/Skill.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"

namespace battletest {
namespace {

using cq::EventNames;

class Skills : public BattleWorld {
protected:
    // A monster's skill entry read as the monster table reads it.
    std::unique_ptr<cq::Skill> Read(const std::string& key, std::vector<std::string> params = {}) {
        // ReadSkill turns the key and its text parameters into a skill id and an argument object,
        // the two things Create takes. Going this way means the parsing is tested too, such as
        // {"0.3", "0"} for t_drain.
        const auto record = cq::MonsterInfo::ReadSkill({key, std::move(params)}, Data());
        return cq::Skill::Create(record.skillId, record.args);
    }
};

TEST_F(Skills, EachKindActsAndFillsItsTexts) {
    cq::Equipment* gear = Level()->Equipment();
    ASSERT_TRUE(gear->Equip(Id<cq::EquipmentInfo>("eq_pick")));
    const int torch = Id<cq::InventoryItemInfo>("it_torch");
    cq::Inventory* pack = Level()->Inventory();
    ASSERT_GE(pack->AddItem(torch, 3), 1);

    struct Case {
        const char* key;
        std::vector<std::string> params;
        // The texts the hero's side (the target) and the monster's side show.
        std::string heroText, monsterText;
        float seconds;
        // Gets the hero's HP from before the action, because the loop does not heal him between
        // cases and the damage can only be stated as a difference.
        std::function<void(const cq::EnemyUnit& ghoul, int heroHpBefore)> check;
    };
    const int durability = gear->GetDuraiblity(cq::EquipSlot::MainHand);
    const int torches = pack->CheckItem(torch);
    // What the hero loses to an attack of 3 after his own defence. t_hit is the one case that
    // keeps the ghoul's own ATT, so this 3 has to agree with the ghoul's table row.
    const int hit = Hero()->GetHurt(3);
    const std::vector<Case> cases = {
        {"t_hit", {}, "hit " + std::to_string(hit), "", 0.5f,
         [&](const cq::EnemyUnit&, int hp) { EXPECT_EQ(HP(*Hero()), hp - hit); }},
        {"t_lurk", {}, "", "lurks {0}", 0.25f, [&](const cq::EnemyUnit& g, int) { EXPECT_EQ(g.Priority(), 2); }},
        {"t_drain", {"0.3", "0"}, "", "drains 3", 0.25f, [&](const cq::EnemyUnit& g, int) { EXPECT_EQ(HP(g), 43); }},
        {"t_curse", {"tb_rage"}, "cursed with tb_rage", "", 0.25f,
         [&](const cq::EnemyUnit&, int) {
             ASSERT_EQ(Hero()->BattleBuff().size(), 1u);
             EXPECT_EQ(Hero()->BattleBuff()[0]->Info().key, "tb_rage");
         }},
        {"t_rust", {"2"}, "rusts 2", "", 0.25f,
         [&](const cq::EnemyUnit&, int) { EXPECT_EQ(gear->GetDuraiblity(cq::EquipSlot::MainHand), durability - 2); }},
        {"t_burst", {"1.5"}, "", "bursts for 15", 0.75f,
         [&](const cq::EnemyUnit& g, int hp) {
             EXPECT_EQ(HP(*Hero()), hp - 15) << "no defence";
             EXPECT_EQ(HP(g), 40) << "the user is not harmed";
         }},
        {"t_steal", {"it_torch"}, "stolen {0}", "", 0.25f,
         [&](const cq::EnemyUnit&, int) { EXPECT_EQ(pack->CheckItem(torch), torches - 1); }},
    };
    for (const auto& c : cases) {
        // The last line of the loop kills the ghoul of the previous pass, which frees the cell for
        // this one. It starts with 40 HP: at ATT 10, t_drain gives 0.3 * 10 = 3 for a total of 43,
        // and t_burst deals 1.5 * 10 = 15 to the hero.
        cq::EnemyUnit* ghoul = Place("mg_t_ghoul", 4, 4);
        ASSERT_TRUE(ghoul);
        // ATT 10 makes the shares of attack readable.
        if (std::string(c.key) != "t_hit") ghoul->Character().Set(cq::AttributeType::ATT, 10);
        auto skill = Read(c.key, c.params);
        ASSERT_TRUE(skill) << c.key;
        log.lines.clear();
        sounds.clear();
        for (auto e : {EventNames::PlayerBattleAnimation, EventNames::PlayerSkillAnim, EventNames::EnemyBattleAnimation,
                       EventNames::EnemySkillAnim})
            log.Listen(e);
        const int hp = HP(*Hero());

        EXPECT_FLOAT_EQ(skill->Action(*ghoul, *Hero()), c.seconds) << c.key;
        c.check(*ghoul, hp);
        const std::string k = c.key;
        EXPECT_EQ(log.Of(EventNames::EnemyBattleAnimation),
                  std::vector<std::string>{"EnemyBattleAnimation(" + skill->Info().animation + ",fx_" + k + ",4,4)"});
        EXPECT_EQ(log.Of(EventNames::EnemySkillAnim), std::vector<std::string>{"EnemySkillAnim(ic_" + k + "," + c.monsterText + ",4,4)"});
        // The target's side gets the animation name with _hurt added and an empty effect, while
        // the user's side above carries the fx_ effect and its cell.
        EXPECT_EQ(log.Of(EventNames::PlayerBattleAnimation),
                  std::vector<std::string>{"PlayerBattleAnimation(" + skill->Info().animation + "_hurt,," + c.heroText + ",)"});
        EXPECT_EQ(log.Of(EventNames::PlayerSkillAnim), std::vector<std::string>{"PlayerSkillAnim(," + c.heroText + ")"});
        EXPECT_EQ(sounds, std::vector<std::string>{"S_" + k}) << c.key;

        log.Stop();
        while (!Hero()->BattleBuff().empty()) Hero()->RemoveBattleBuffAt(0);
        Battle()->AttackInCell(1000, 4, 4);
    }
}

TEST_F(Skills, ARandomTheftTakesOneUnitOfSomethingAndAMonsterHasNothingToLose) {
    cq::Inventory* pack = Level()->Inventory();
    // Counts units over the whole pack, because a random theft may hit any item and CheckItem
    // needs to be told which.
    auto total = [pack] {
        int n = 0;
        for (int i = 0; i < pack->Capacity(); ++i)
            if (auto cell = (*pack)[i]) n += cell->cnt;
        return n;
    };
    const int before = total();
    ASSERT_GT(before, 0) << "the hero starts with a kit";
    cq::EnemyUnit* ghoul = Place("mg_t_ghoul", 4, 4);
    auto steal = Read("t_steal", {"random"});
    ASSERT_TRUE(steal);
    steal->Action(*ghoul, *Hero());
    EXPECT_EQ(total(), before - 1);
    // Monsters carry no pack; sundering them wears nothing.
    EXPECT_EQ(ghoul->Inventory(), nullptr);
    // The roles are swapped: the hero is the user and the ghoul the target. Both skills must cope
    // with a target that has no pack, and must not fall back on the hero's own.
    steal->Action(*Hero(), *ghoul);
    Read("t_rust", {"3"})->Action(*Hero(), *ghoul);
    EXPECT_EQ(total(), before - 1);
}

TEST_F(Skills, OnlyTheHerosBlowsCallForAttackBonuses) {
    int bonuses = 0;
    // The comma expression counts the call and then returns false. The lambda is a named local
    // because Unregister below needs a handler made from the same object.
    auto onBonus = [&](const cq::EventArgs&) { return ++bonuses, false; };
    Bus()->Register(EventNames::Skill_AttackBonus, cq::EventHandler::Of(onBonus), 900);
    cq::EnemyUnit* ghoul = Place("mg_t_ghoul", 4, 4);
    ASSERT_EQ(Hero()->GetAttackSkills().size(), 1u);
    EXPECT_EQ(Hero()->GetAttackSkills()[0]->Info().key, "Attack");
    Hero()->GetAttackSkills()[0]->Action(*Hero(), *ghoul);
    EXPECT_EQ(bonuses, 1);
    ghoul->GetAttackSkills()[0]->Action(*ghoul, *Hero());
    EXPECT_EQ(bonuses, 1);
    Bus()->Unregister(EventNames::Skill_AttackBonus, cq::EventHandler::Of(onBonus));
}

TEST_F(Skills, SkillsThatCannotBeBuiltAreRefusedWithAReason) {
    std::vector<std::string> errors;
    const int token = eng::Console::AddListener([&](const std::string& c, const std::string&, eng::LogType t) {
        if (t == eng::LogType::Error) errors.push_back(c);
    });
    // Three refusals but two error lines: Skill::Create logs an id without a record and missing
    // arguments, while SkillAction::Create returns null for an unknown name without logging an
    // error.
    EXPECT_FALSE(cq::Skill::Create(-1, std::make_shared<const cq::EventArgs>()));
    EXPECT_FALSE(cq::Skill::Create(Id<cq::SkillInfo>("t_hit"), nullptr));
    EXPECT_FALSE(cq::SkillAction::Create("Fly", cq::EventArgs()));
    eng::Console::RemoveListener(token);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no record"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("t_hit"), std::string::npos) << errors[1];
}

// ---- the hero's passive skills ----

TEST_F(Skills, TheChosenHerosHpBonusHealsMoreOnlyWhenACardHealsUntilItIsStopped) {
    // The run's hero came with his row's skills, started by the progression.
    const cq::HeroInfo* row = Data()->GetData<cq::HeroInfo>(Player()->HeroId());
    ASSERT_TRUE(row);
    ASSERT_EQ(row->skills.size(), 1u);
    ASSERT_EQ(row->skills[0].name, "HpBonus");
    const int n = row->skills[0].args->Int(0);
    ASSERT_GT(n, 0);
    const int max = Hero()->Character().Source(cq::AttributeType::HP);
    ASSERT_EQ(HP(*Hero()), max);
    // Makes room for healing. The sums below go up to max - 20 + 3 * n + 5, which stays clear of
    // the cap only while n is at most 5; a larger bonus in the hero's row would upset the expected
    // numbers.
    Level()->ChangeHP(-20);
    log.Listen(EventNames::TileNumberText);
    // The notice names the skill in the player's language, not by its key.
    cq::DungeonServices::SetTextSource([](const std::string& key) { return "text of " + key; });
    // The event announces a card's change and moves no HP here, so the bonus is measured alone:
    // nothing for -8, and n rather than 8 + n for 8.
    Bus()->Call(EventNames::Skill_ChangeHp, cq::EventArgs3Int(-8, 1, 2));
    EXPECT_EQ(HP(*Hero()), max - 20);
    Bus()->Call(EventNames::Skill_ChangeHp, cq::EventArgs3Int(8, 1, 2));
    EXPECT_EQ(HP(*Hero()), max - 20 + n);
    // The source is set through a static function and would outlast this test, so it is taken
    // back. The coin test, for one, expects the plain name Thrifty in its notice.
    cq::DungeonServices::SetTextSource(nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"TileNumberText(<color=green>(text of " + row->skillName + ")</color>,0," +
                                                  std::to_string(n) + ",1,2)"});

    // A second bonus adds to the first while it runs.
    auto extra = cq::HeroSkill::ReadSkill(cq::EventInfo("HpBonus", std::make_shared<const cq::EventArgs1Int>(5)), "Hearty");
    ASSERT_TRUE(extra);
    extra->Init();
    Bus()->Call(EventNames::Skill_ChangeHp, cq::EventArgs3Int(8, 1, 2));
    EXPECT_EQ(HP(*Hero()), max - 20 + 2 * n + 5);
    extra->Destroy();
    Bus()->Call(EventNames::Skill_ChangeHp, cq::EventArgs3Int(8, 1, 2));
    EXPECT_EQ(HP(*Hero()), max - 20 + 3 * n + 5) << "stopped";
    // Capped at the maximum like any healing.
    Level()->ChangeHP(max - HP(*Hero()) - 1);
    // HP stands at max - 1 and n is at least 1, so the result is max whatever the row's bonus is.
    Bus()->Call(EventNames::Skill_ChangeHp, cq::EventArgs3Int(8, 1, 2));
    EXPECT_EQ(HP(*Hero()), max);
}

TEST_F(Skills, CoinBonusAddsCoinsWithoutLuckOnlyWhenACardPays) {
    auto skill = cq::HeroSkill::ReadSkill(cq::EventInfo("CoinBonus", std::make_shared<const cq::EventArgs1Int>(3)), "Thrifty");
    ASSERT_TRUE(skill);
    skill->Init();
    // A second Init must not register the handler again; if it did, the payment of 4 below would
    // add 6 coins instead of 3.
    skill->Init();
    const int coins = Level()->Coin();
    log.Listen(EventNames::TileNumberText);
    Bus()->Call(EventNames::Skill_ChangeCoin, cq::EventArgs3Int(0, 0, 1));
    Bus()->Call(EventNames::Skill_ChangeCoin, cq::EventArgs3Int(4, 0, 1));
    EXPECT_EQ(Level()->Coin(), coins + 3) << "once, with no luck bonus, however often it was started";
    EXPECT_EQ(log.lines, std::vector<std::string>{"TileNumberText(<color=green>(Thrifty)</color>,3,3,0,1)"});
}

TEST_F(Skills, AttackBonusHurtsOnlyTheSpeciesItNamesEvenPastDeath) {
    auto skill = cq::HeroSkill::ReadSkill(
        cq::EventInfo("AttackBonus", std::make_shared<const cq::EventArgs1Str1Int>("undead", 4)), "Gravebane");
    ASSERT_TRUE(skill);
    skill->Init();
    log.Listen(EventNames::EnemyHPChanged);
    cq::EnemyUnit* hound = Place("mg_t_hound", 4, 4);
    cq::EnemyUnit* frail = Place("mg_t_frail", 6, 4);
    const int onHound = hound->GetHurt(Hero()->GetDamage());
    Tap(4, 4);
    // A single line means that no bonus followed the blow, since the hound is not of the named
    // species.
    EXPECT_EQ(log.lines, std::vector<std::string>{"EnemyHPChanged(4,4," + std::to_string(40 - onHound) + "," +
                                                  std::to_string(-onHound) + ")"});
    ASSERT_TRUE(FinishRound());

    log.lines.clear();
    const int onFrail = frail->GetHurt(Hero()->GetDamage());
    Tap(6, 4);
    ASSERT_EQ(log.lines.size(), 2u);
    // The blow is reported first, then the bonus as a second event with the skill's name in front.
    // The HP is not held at zero: with 1 HP, a blow of 7 would give 1 - 7 - 4 = -10.
    EXPECT_EQ(log.lines[1], "EnemyHPChanged(Gravebane,6,4," + std::to_string(1 - onFrail - 4) + ",-4)");
    ASSERT_TRUE(FinishRound());
    skill->Destroy();
}

TEST_F(Skills, HeroRowsNameTheirSkillsAndUnknownNamesYieldNone) {
    const cq::HeroInfo* wren = Data()->GetData<cq::HeroInfo>(0);
    ASSERT_TRUE(wren);
    const auto skills = cq::HeroSkill::ReadSkills(*wren, "name");
    ASSERT_EQ(skills.size(), wren->skills.size());
    ASSERT_FALSE(skills.empty());
    EXPECT_TRUE(dynamic_cast<cq::HpBonusSkill*>(skills[0].get()));
    EXPECT_EQ(skills[0]->Name(), "name");

    std::vector<std::string> errors;
    const int token = eng::Console::AddListener([&](const std::string& c, const std::string&, eng::LogType t) {
        if (t == eng::LogType::Error) errors.push_back(c);
    });
    EXPECT_FALSE(cq::HeroSkill::ReadSkill(cq::EventInfo("Fly", nullptr), "name"));
    eng::Console::RemoveListener(token);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("can not read hero skill Fly"), std::string::npos) << errors[0];
    // The word giant reads as Humanoid, so the skill is still built.
    auto odd = cq::HeroSkill::ReadSkill(cq::EventInfo("AttackBonus", std::make_shared<const cq::EventArgs1Str1Int>("giant", 1)), "n");
    EXPECT_EQ(dynamic_cast<cq::AttackBonusSkill&>(*odd).Specie(), cq::CharacterSpecie::Humanoid);
}

}  // namespace
}  // namespace battletest
