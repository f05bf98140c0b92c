// The part the game's own analytics back ends share: each event becomes one JSON record (the wall-clock
// time, the name and the value or the named values) that the back end then delivers as a line of text.
#pragma once

#include "game/services/AnalyticeInstance.h"

namespace cq {

class RecordingInstance : public AnalyticeInstance {
public:
    void SendEvent(const std::string& ent) override;
    void SendEvent(const std::string& ent, const std::string& param) override;
    void SendEvent(const std::string& ent, const std::vector<AnalyticeEventParam>& parameters) override;

protected:
    // One event's record, a JSON object on one line without its newline.
    virtual void Deliver(const std::string& record) = 0;
};

}  // namespace cq
