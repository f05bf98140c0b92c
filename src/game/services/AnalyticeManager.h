// The game's one entry point for analytics: every event goes to each back end in turn, the events file of
// the state folder and, when the preference "AnalyticsCollector" names an address, the HTTP collector.
// The preference "Analytics" (1 by default) is the player's consent: at 0 nothing is recorded or posted,
// and what waits for the collector is dropped. The manager lives in the base scene; tools without scenes
// (the simulator) call StartSending and StopSending themselves. While started it is what the progression, the run and
// the account report their events to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/Pairs.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/services/AnalyticeInstance.h"

namespace cq {

class CollectorInstance;
class EventArgs;

class AnalyticeManager final : public BehaviourEx {
public:
    static constexpr const char* kConsentKey = "Analytics";
    static constexpr const char* kCollectorKey = "AnalyticsCollector";

    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // Makes the back ends and sends "usage_app_start"; nothing when already started.
    static void StartSending();
    // Starts with these back ends instead (tests, tools); the events file is not made.
    static void StartSending(std::vector<std::shared_ptr<AnalyticeInstance>> backEnds);
    static void StopSending();
    static bool Started();
    static bool Consent();
    static void SetConsent(bool on);

    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, const std::string& param);
    static void SendEvent(const std::string& eventName, const std::vector<AnalyticeEventParam>& parameters);
    // The form the game's layers report in: no entry is the name alone, one entry with an empty name a
    // single value, otherwise named values.
    static void SendEvent(const std::string& eventName, const std::vector<StrStrPair>& values);

    // Logs what the collector's worker met and drops its queue once consent is withdrawn; once a frame.
    static void Poll();

private:
    bool OnLoadHome(const EventArgs& args);
    bool _firstLoadHome = true;

    static inline std::unique_ptr<std::vector<std::shared_ptr<AnalyticeInstance>>> _analytizers;
    static inline std::vector<CollectorInstance*> _collectors;
    BusListeners _listeners;
};

}  // namespace cq
