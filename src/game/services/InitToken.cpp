/*
 * Builds the account from the channel name and device id, logs whether a token key is set, and
 * starts the pay token through the current payment channel.
 */
#include "game/services/InitToken.h"

#include "engine/platform/Device.h"
#include "game/frame/GameSettings.h"
#include "game/frame/Log.h"
#include "game/services/ButtonToBuy.h"

namespace cq {

void InitToken::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    const std::string& channel = GameSettings::Get(GameSettings::kChannelName);
    _account = channel + eng::Device::UniqueIdentifier();
    if (GameSettings::Get(GameSettings::kTokenAppKey).empty())
        Log::Info("second analytics service off: no application key in the settings");
    else
        Log::Info("second analytics service started for channel {0}", channel);
    // A store application id of "a.b" gives the class name "a.b.MainActivity".
    PayChannel::Current().CallStatic(GameSettings::Get(GameSettings::kStoreAppId) + ".MainActivity", "InitPayToken",
                                     {GameSettings::Get(GameSettings::kStoreGameId), GameSettings::Get(GameSettings::kStoreGameUserId)});
}

}  // namespace cq
