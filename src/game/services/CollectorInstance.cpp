/*
 * Events pass from the calling thread to one worker through a queue guarded by _mutex. Deliver
 * appends and wakes the worker; Run copies a batch from the front, sends it with Post while the
 * lock is free and gives the outcome to Note. A sent batch is taken off by sequence number,
 * because Deliver and Clear may change the queue while the request is on its way. Init starts the
 * worker, Destory stops and joins it, and events delivered before Init wait in the queue.
 */
#include "game/services/CollectorInstance.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/net/Http.h"

namespace cq {

CollectorInstance::CollectorInstance(Options options) : _options(std::move(options)) {}

CollectorInstance::~CollectorInstance() { Destory(); }

void CollectorInstance::Init() {
    // A second Init while the worker exists does nothing; after Destory has joined it, Init can
    // start a new one.
    if (_worker.joinable()) return;
    _stop = false;
    _worker = std::thread([this] { Run(); });
}

void CollectorInstance::Destory() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex although it is atomic: otherwise the worker could test its wait
        // condition, miss the notify that follows and sleep on, and the join would hang.
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void CollectorInstance::Deliver(const std::string& record) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back({_nextSeq++, record});
        while (_queue.size() > _options.queueLimit) {
            _queue.pop_front();
            ++_dropped;
        }
    }
    _wake.notify_one();
}

void CollectorInstance::Clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.clear();
}

std::size_t CollectorInstance::Pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _queue.size();
}

std::vector<std::string> CollectorInstance::TakeMessages() {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::exchange(_messages, {});
}

void CollectorInstance::Note(const std::string& failure) {
    std::lock_guard<std::mutex> lock(_mutex);
    // _lastFailure starts empty, so a first success adds no message. This method locks _mutex
    // itself, so Run must call it unlocked.
    if (failure == _lastFailure) return;
    _lastFailure = failure;
    if (failure.empty()) _messages.push_back("the analytics collector " + eng::Http::Redacted(_options.url) + " takes events again");
    else _messages.push_back("the analytics collector " + eng::Http::Redacted(_options.url) + " refused a batch: " + failure);
}

std::string CollectorInstance::Post(const std::vector<Entry>& batch) {
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) (body += i ? "," : "") += batch[i].record;
    body += "]}";
    eng::HttpRequest request;
    request.method = "POST";
    request.url = _options.url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.timeoutMs = _options.timeoutMs;
    request.connectTimeoutMs = std::min(_options.timeoutMs, 5000L);
    request.maxResponseBytes = 4096;
    request.cancel = &_stop;
    const eng::HttpResponse response = eng::Http::Send(request);
    if (response.status == 0) return response.error;
    if (!response.Ok()) return "status " + std::to_string(response.status);
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return "the answer is not a JSON object";
    const auto accepted = answer.find("accepted");
    if (accepted == answer.end() || !accepted->is_number_integer()) return "the answer has no whole \"accepted\"";
    // A partial answer fails the whole batch: 49 accepted of 50 sends all 50 again.
    if (accepted->get<std::int64_t>() != static_cast<std::int64_t>(batch.size()))
        return "it accepted " + eng::Printable(accepted->dump()) + " of " + std::to_string(batch.size()) + " events";
    return "";
}

void CollectorInstance::Run() {
    long pause = _options.retryStartMs;
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stop) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_stop) break;
        std::vector<Entry> batch;
        for (std::size_t i = 0; i < _queue.size() && i < _options.batchSize; ++i) batch.push_back(_queue[i]);
        lock.unlock();
        const std::string failure = Post(batch);
        Note(failure);
        lock.lock();
        if (failure.empty()) {
            // Only what the batch held: older entries may have given way meanwhile, newer ones wait.
            // Only what was still waiting counts: what gave way is counted as dropped, what consent cleared
            // while the batch was on its way is counted as neither.
            const std::uint64_t last = batch.back().seq;
            // If entries 0 to 49 were sent and 0 to 9 were dropped meanwhile, this removes 10 to
            // 49 and counts 40.
            while (!_queue.empty() && _queue.front().seq <= last) {
                _queue.pop_front();
                ++_delivered;
            }
            pause = _options.retryStartMs;
            continue;
        }
        // Only _stop ends this pause early; the notify of a new event does not. With the defaults
        // the pauses run 1000, 2000, 4000 up to 32000 ms, then stay at 60000.
        _wake.wait_for(lock, std::chrono::milliseconds(pause), [this] { return _stop.load(); });
        pause = std::min(pause * 2, _options.retryMaxMs);
    }
}

}  // namespace cq
