#include "game/services/RecordingInstance.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"

namespace cq {

namespace {

nlohmann::json Record(const std::string& ent) {
    return nlohmann::json{{"time", eng::Clock::NowMilliseconds()}, {"event", ent}};
}

// Values are texts from the game; a text that is not UTF-8 is kept with its bad bytes replaced.
std::string Line(const nlohmann::json& record) {
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void RecordingInstance::SendEvent(const std::string& ent) { Deliver(Line(Record(ent))); }

void RecordingInstance::SendEvent(const std::string& ent, const std::string& param) {
    nlohmann::json record = Record(ent);
    record["value"] = param;
    Deliver(Line(record));
}

void RecordingInstance::SendEvent(const std::string& ent, const std::vector<AnalyticeEventParam>& parameters) {
    nlohmann::json record = Record(ent);
    // In the order sent; a name given twice keeps its last value, as a dictionary of the values would.
    nlohmann::json values = nlohmann::json::object();
    for (const AnalyticeEventParam& p : parameters) values[p.key] = p.obj;
    record["params"] = std::move(values);
    Deliver(Line(record));
}

}  // namespace cq
