// Start-up of the payment channel and of the second analytics service: once, when its object is made.
// The service's key and the channel's name are settings; the key is never written to the log.
#pragma once

#include <string>

#include "game/frame/BehaviourEx.h"

namespace cq {

class InitToken final : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;

    // The account the second analytics service reports under: the channel name and the device id.
    const std::string& Account() const { return _account; }

private:
    std::string _account;
};

}  // namespace cq
