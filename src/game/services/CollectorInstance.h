// The analytics back end that posts events in batches to an HTTP collector. The frame only appends to a
// bounded queue; a worker thread posts {"events": [...]} and takes a batch off the queue only when the
// collector answers 2xx with {"accepted": N} for the whole batch. Anything else (no connection, a
// time-out, another status, a redirect, a malformed or oversized answer) leaves the queue as it was and
// the worker tries again after a pause that doubles up to a limit. When the queue is full the oldest
// events give way. Events may thus reach a collector twice, never not at all while it is reachable.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/RecordingInstance.h"

namespace cq {

class CollectorInstance final : public RecordingInstance {
public:
    struct Options {
        std::string url;
        std::size_t batchSize = 50;
        std::size_t queueLimit = 1000;
        long timeoutMs = 5000;
        long retryStartMs = 1000;
        long retryMaxMs = 60000;
    };

    explicit CollectorInstance(Options options);
    ~CollectorInstance() override;
    CollectorInstance(const CollectorInstance&) = delete;
    CollectorInstance& operator=(const CollectorInstance&) = delete;

    void Init() override;
    void Destory() override;

    // Forgets every event not yet delivered (the player withdrew consent).
    void Clear();
    std::size_t Pending() const;
    // Events taken off the queue because the collector accepted them (a batch may have reached it before).
    std::uint64_t Delivered() const { return _delivered.load(); }
    std::uint64_t Dropped() const { return _dropped.load(); }
    // What went wrong since the last call, one line per change of the reason; the frame logs them.
    std::vector<std::string> TakeMessages();

protected:
    void Deliver(const std::string& record) override;

private:
    struct Entry {
        std::uint64_t seq;
        std::string record;
    };

    Options _options;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Entry> _queue;
    std::uint64_t _nextSeq = 0;
    std::vector<std::string> _messages;
    std::string _lastFailure;
    std::atomic<bool> _stop{false};
    std::atomic<std::uint64_t> _delivered{0};
    std::atomic<std::uint64_t> _dropped{0};
    std::thread _worker;

    void Run();
    // Posts one batch; "" when the collector took it all, else the reason.
    std::string Post(const std::vector<Entry>& batch);
    void Note(const std::string& failure);
};

}  // namespace cq
