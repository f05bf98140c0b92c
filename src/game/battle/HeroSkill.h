// The chosen hero's passive skills: listeners that add a bonus when something happens in a run (more
// healing from healing cards, more coins from coin cards, extra damage against one monster species).
// Each is active between Init and Destroy; the hero row names them with their parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventInfo.h"
#include "game/frame/SharedEnums.h"

namespace cq {

struct HeroInfo;

class HeroSkill {
public:
    HeroSkill(std::string info, EventArgsPtr args) : _info(std::move(info)), _args(std::move(args)) {}
    HeroSkill(const HeroSkill&) = delete;
    HeroSkill& operator=(const HeroSkill&) = delete;
    virtual ~HeroSkill() = default;

    // Starts listening.
    virtual void Init();
    // Stops listening; harmless when not listening.
    virtual void Destroy();

    // The skill of one entry of a hero row, shown with `skillName` (the hero's localized skill name);
    // none (logged) for a name that is not a hero skill.
    static std::unique_ptr<HeroSkill> ReadSkill(const EventInfo& entry, const std::string& skillName);
    // Every skill of a hero row, in row order, not yet started.
    static std::vector<std::unique_ptr<HeroSkill>> ReadSkills(const HeroInfo& hero, const std::string& skillName);

    const std::string& Name() const { return _info; }
    // The line under the number a skill pops up: its name, in the player's language, as buffs show theirs.
    std::string Notice() const;

protected:
    std::string _info;
    EventArgsPtr _args;
};

// Healing from a card heals n more.
class HpBonusSkill final : public HeroSkill {
public:
    using HeroSkill::HeroSkill;
    ~HpBonusSkill() override { Destroy(); }
    void Init() override;
    void Destroy() override;
    bool OnHpChanged(const EventArgs& args);

private:
    BusListeners _listeners;
};

// Coins from a card bring n more.
class CoinBonusSkill final : public HeroSkill {
public:
    using HeroSkill::HeroSkill;
    ~CoinBonusSkill() override { Destroy(); }
    void Init() override;
    void Destroy() override;
    bool OnCoinChanged(const EventArgs& args);

private:
    BusListeners _listeners;
};

// Every blow of the hero against a monster of the species takes n more HP off it, past its defence.
class AttackBonusSkill final : public HeroSkill {
public:
    AttackBonusSkill(std::string info, EventArgsPtr args);
    ~AttackBonusSkill() override { Destroy(); }
    void Init() override;
    void Destroy() override;
    bool OnAttackBonus(const EventArgs& args);

    CharacterSpecie Specie() const { return _specie; }

private:
    CharacterSpecie _specie = CharacterSpecie::Humanoid;
    BusListeners _listeners;
};

}  // namespace cq
