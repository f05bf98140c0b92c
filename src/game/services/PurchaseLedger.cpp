/*
 * Keeps the credited transactions in a map that mirrors a JSON file. Load comes first; Begin then
 * marks a transaction before its coins are added, and Finish marks it once the account is saved.
 * Both change a copy, write it, and replace the map only if the write succeeded, so memory never
 * runs ahead of the file.
 */
#include "game/services/PurchaseLedger.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/platform/AtomicFile.h"
#include "game/frame/Log.h"

namespace cq {

PurchaseLedger::PurchaseLedger(std::string file) : _file(std::move(file)) {}

bool PurchaseLedger::Load() {
    _entries.clear();
    _usable = true;
    eng::AtomicFile::RemoveStale(_file);
    std::string bytes;
    // When nothing can be read the ledger stays empty and usable, as on a first start.
    if (!eng::AtomicFile::Read(_file, bytes)) return true;
    // With exceptions turned off, bad JSON gives a discarded value, which is tested below.
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    std::string fault;
    // Entries gather here first, so one bad transaction rejects the whole file instead of leaving
    // half of it loaded.
    std::map<std::string, Entry> entries;
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("transactions") || !doc["transactions"].is_object()) {
        fault = "not a purchase record (an object \"transactions\")";
    } else {
        for (const auto& item : doc["transactions"].items()) {
            // Named, not a structured binding: clang 14 cannot capture those in a lambda.
            const std::string& id = item.key();
            const nlohmann::json& e = item.value();
            const auto isInt = [&e](const char* k) { return e.contains(k) && e[k].is_number_integer(); };
            // Each contains test must precede its [] access, because reading a missing key from a
            // const JSON object is undefined.
            if (!e.is_object() || !e.contains("product") || !e["product"].is_string() || !e.contains("state") ||
                !e["state"].is_string() || !isInt("coinsBefore") || !isInt("coinsAfter")) {
                fault = "transaction " + eng::Printable(id) + " lacks product, state, coinsBefore or coinsAfter";
                break;
            }
            const std::string state = e["state"].get<std::string>();
            if (state != "crediting" && state != "credited") {
                fault = "transaction " + eng::Printable(id) + " has the unknown state " + eng::Printable(state);
                break;
            }
            entries[id] = {e["product"].get<std::string>(), state == "credited" ? State::Credited : State::Crediting,
                           e["coinsBefore"].get<int>(), e["coinsAfter"].get<int>()};
        }
    }
    if (fault.empty()) {
        _entries = std::move(entries);
        return true;
    }
    const std::string aside = eng::AtomicFile::SetAside(_file, "unreadable");
    Log::Error("purchase record {0}: {1}; kept as {2}, and no purchase is credited until it is looked at", _file, fault, aside);
    // From here Begin refuses every transaction until a later Load succeeds.
    _usable = false;
    return false;
}

bool PurchaseLedger::Save(const std::map<std::string, Entry>& entries) {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [id, e] : entries)
        list[id] = {{"product", e.product}, {"state", e.state == State::Credited ? "credited" : "crediting"},
                    {"coinsBefore", e.coinsBefore}, {"coinsAfter", e.coinsAfter}};
    std::string error;
    if (eng::AtomicFile::Write(_file, nlohmann::json({{"transactions", list}}).dump(1), error)) return true;
    Log::Error("purchase record {0} cannot be written: {1}", _file, error);
    return false;
}

bool PurchaseLedger::Begin(const std::string& transaction, const Entry& entry) {
    if (!_usable) return false;
    auto next = _entries;
    next[transaction] = entry;
    // The state is forced, whatever the caller's entry says. An existing entry under the same id
    // is replaced.
    next[transaction].state = State::Crediting;
    if (!Save(next)) return false;
    _entries = std::move(next);
    return true;
}

bool PurchaseLedger::Finish(const std::string& transaction) {
    auto next = _entries;
    auto it = next.find(transaction);
    // A transaction that Begin never recorded cannot be finished. Finishing a credited one again
    // just rewrites the file and returns true.
    if (it == next.end()) return false;
    it->second.state = State::Credited;
    if (!Save(next)) return false;
    _entries = std::move(next);
    return true;
}

// The pointer refers into the map, so it must not be kept across Load or a successful Begin or
// Finish, which replace the entries.
const PurchaseLedger::Entry* PurchaseLedger::Find(const std::string& transaction) const {
    auto it = _entries.find(transaction);
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace cq
