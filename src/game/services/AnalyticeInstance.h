// One analytics back end: it receives every event the game sends, with no value, one value or a list of
// named values, and delivers it its own way. The values are texts.
#pragma once

#include <string>
#include <vector>

namespace cq {

struct AnalyticeEventParam {
    std::string key;
    std::string obj;
};

class AnalyticeInstance {
public:
    virtual ~AnalyticeInstance() = default;
    virtual void Init() {}
    virtual void Destory() {}
    virtual void SendEvent(const std::string& ent) { (void)ent; }
    virtual void SendEvent(const std::string& ent, const std::string& param) { (void)ent, (void)param; }
    virtual void SendEvent(const std::string& ent, const std::vector<AnalyticeEventParam>& parameters) {
        (void)ent, (void)parameters;
    }
};

}  // namespace cq
