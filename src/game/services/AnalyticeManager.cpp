/*
 * Hands each event to a list of back ends, provided that sending has started and the player
 * consents. The list is static: a null pointer means not started, and then events are dropped, not
 * queued. Init and Release of the scene component start and stop it, and tools can call the same
 * static methods without a component. While started, hooks installed in the progression, dungeon
 * and account code lead their reports here; Poll, run each frame, serves the collectors among the
 * back ends.
 */
#include "game/services/AnalyticeManager.h"

#include "engine/platform/Preferences.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/save/Account.h"
#include "game/services/AnalyticeEvent.h"
#include "game/services/CollectorInstance.h"
#include "game/services/EventsFileInstance.h"

namespace cq {

namespace {

std::string Name(std::string_view name) { return std::string(name); }

// Installs or removes the hooks through which other layers report, so those layers need no
// knowledge of this manager.
void Connect(bool on) {
    if (!on) {
        PlayerManager::SetAnalyticsSender(nullptr);
        DungeonServices::SetEventSender(nullptr);
        Account::SetRelicPlacedListener(nullptr);
        return;
    }
    auto send = [](const std::string& name, const std::vector<StrStrPair>& values) {
        AnalyticeManager::SendEvent(name, values);
    };
    PlayerManager::SetAnalyticsSender(send);
    DungeonServices::SetEventSender(send);
    Account::SetRelicPlacedListener([](const std::string& relicId, int count) {
        // Two overloads take a vector, so the element type is written out to select the one for
        // AnalyticeEventParam.
        AnalyticeManager::SendEvent(Name(AnalyticeEvent::prog_relic_placed),
                                    std::vector<AnalyticeEventParam>{{Name(AnalyticeEvent::relic_id), relicId},
                                                                     {Name(AnalyticeEvent::count), std::to_string(count)}});
    });
}

}  // namespace

void AnalyticeManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    StartSending();
    // The check keeps a repeated Init from listening twice.
    if (_listeners.Empty())
        _listeners.Add(EventNames::LoadHome, EventHandler(this, &AnalyticeManager::OnLoadHome), 300);
}

void AnalyticeManager::Release() {
    _listeners.Clear();
    StopSending();
    BehaviourEx::Release();
}

void AnalyticeManager::LocalUpdate(float deltaTime) {
    BehaviourEx::LocalUpdate(deltaTime);
    Poll();
}

bool AnalyticeManager::OnLoadHome(const EventArgs&) {
    if (_firstLoadHome) SendEvent(Name(AnalyticeEvent::usage_game_start));
    // Cleared even if the event was dropped for lack of consent, so it is not made up for at a
    // later home load.
    _firstLoadHome = false;
    return false;
}

void AnalyticeManager::StartSending() {
    // Without this check a second call would send the start event again, even though the overload
    // below would ignore the new back ends.
    if (_analytizers) return;
    std::vector<std::shared_ptr<AnalyticeInstance>> backEnds;
    backEnds.push_back(std::make_shared<EventsFileInstance>());
    const std::string url = eng::Preferences::GetString(kCollectorKey);
    if (!url.empty()) {
        CollectorInstance::Options options;
        options.url = url;
        backEnds.push_back(std::make_shared<CollectorInstance>(options));
    }
    StartSending(std::move(backEnds));
    // Must follow the start, as SendEvent drops whatever comes before the list exists.
    SendEvent(Name(AnalyticeEvent::usapp_app_start));
}

void AnalyticeManager::StartSending(std::vector<std::shared_ptr<AnalyticeInstance>> backEnds) {
    if (_analytizers) return;
    _analytizers = std::make_unique<std::vector<std::shared_ptr<AnalyticeInstance>>>(std::move(backEnds));
    _collectors.clear();
    for (const auto& b : *_analytizers) {
        b->Init();
        // Plain pointers into the list that owns the back ends, kept so that Poll need not search
        // it each frame.
        if (auto* c = dynamic_cast<CollectorInstance*>(b.get())) _collectors.push_back(c);
    }
    // Connected last, so the hooks cannot deliver an event to a back end whose Init has not run.
    Connect(true);
}

// The order matters: the hooks go first so that nothing new arrives, Poll logs the waiting
// messages while the collectors still exist, and the plain pointers are cleared before the list
// that owns their targets.
void AnalyticeManager::StopSending() {
    if (!_analytizers) return;
    Connect(false);
    Poll();
    for (const auto& b : *_analytizers) b->Destory();
    _collectors.clear();
    _analytizers.reset();
}

bool AnalyticeManager::Started() { return static_cast<bool>(_analytizers); }

// A preference never set counts as consent; 0 and negative values refuse.
bool AnalyticeManager::Consent() { return eng::Preferences::GetInt(kConsentKey, 1) > 0; }

void AnalyticeManager::SetConsent(bool on) {
    eng::Preferences::SetInt(kConsentKey, on ? 1 : 0);
    // Withdrawn consent empties the collectors' queues at once instead of at the next frame.
    Poll();
}

void AnalyticeManager::Poll() {
    const bool consent = Consent();
    for (CollectorInstance* c : _collectors) {
        if (!consent) c->Clear();
        for (const std::string& m : c->TakeMessages()) Log::Warn("{0}", m);
    }
}

void AnalyticeManager::SendEvent(const std::string& eventName) {
    if (!_analytizers || !Consent()) return;
    for (const auto& b : *_analytizers) b->SendEvent(eventName);
}

void AnalyticeManager::SendEvent(const std::string& eventName, const std::string& param) {
    if (!_analytizers || !Consent()) return;
    for (const auto& b : *_analytizers) b->SendEvent(eventName, param);
}

void AnalyticeManager::SendEvent(const std::string& eventName, const std::vector<AnalyticeEventParam>& parameters) {
    if (!_analytizers || !Consent()) return;
    for (const auto& b : *_analytizers) b->SendEvent(eventName, parameters);
}

// No entries send the name alone; {"", "5"} sends the single value "5"; {"coins", "5"} sends a
// named value. An empty key has this meaning only when its entry is the sole one.
void AnalyticeManager::SendEvent(const std::string& eventName, const std::vector<StrStrPair>& values) {
    if (values.empty()) return SendEvent(eventName);
    if (values.size() == 1 && values[0].key.empty()) return SendEvent(eventName, values[0].val);
    std::vector<AnalyticeEventParam> parameters;
    parameters.reserve(values.size());
    for (const StrStrPair& v : values) parameters.push_back({v.key, v.val});
    SendEvent(eventName, parameters);
}

}  // namespace cq
