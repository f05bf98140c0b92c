// One transfer of a file from a "file://" or "http(s)://" address, run on a worker thread (network
// ones by libcurl); the main thread polls IsDone() once per frame and then takes the bytes or the error.
// A transfer that receives nothing for the stall timeout ends with an error instead of hanging, and
// dropping a running transfer stops it promptly.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace eng {

struct TransferOptions {
    float connectTimeout = 15;
    // Seconds without a single byte (headers included) after which the transfer gives up.
    float stallTimeout = 30;
    std::uint64_t maxBytes = 512u << 20;
};

class Transfer final {
public:
    explicit Transfer(std::string url, TransferOptions options = {});
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Transfers whose worker still runs, in the whole process (a fixed-clock run waits for them between
    // frames, so that what it draws does not depend on how fast files come).
    static int Running();

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // 0 to 1 once the size is known, 0 before; 1 when done.
    float Progress() const;

    // Valid once IsDone(): empty on success. Error texts carry no address and no number except an HTTP
    // status, so that callers may classify them by the status they contain.
    const std::string& Error() const;
    // The HTTP status of the answer; 0 for files and for transfers that got no answer.
    long Status() const;
    // The received bytes (once, after success).
    std::string TakeBytes();

private:
    // The browser build's page hands an arrived answer over through it (src/engine/web).
    friend struct TransferArrival;
    // Local files are read directly; only network addresses go through libcurl.
    void ReadFile();
    void Run();

    std::string _url;
    TransferOptions _options;
    std::atomic<bool> _done{false};
    std::atomic<bool> _cancel{false};
    std::atomic<float> _progress{0};
    std::string _error;
    long _status = 0;
    std::string _bytes;
    std::thread _worker;
};

using TransferPtr = std::unique_ptr<Transfer>;

}  // namespace eng
