// One transfer of a file from a "file://" or "http(s)://" address, run on a worker thread (network
// ones by libcurl); the main thread polls IsDone() once per frame and then takes the bytes or the error.
// A transfer that receives nothing for the stall timeout ends with an error instead of hanging, and
// dropping a running transfer stops it promptly.
#pragma once

#include <atomic>
#include <chrono>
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

    // Transfers whose worker still runs, in the whole process.
    static int Running();

    // A fixed-clock run draws the same frames however fast files come: while held, a transfer shows
    // neither its end nor its progress in the frame that made it, only from the first frame after
    // SettleBetweenFrames, which waits for the running ones. A window's loop never holds them, so the
    // live game sees a file the moment it has come.
    static void HoldUntilSettled(bool on) { _hold = on; }
    // Waits until no transfer runs (at most `bound`, past the stall timeout, so that only a transfer that
    // never ends lets the frames go on), then lets every transfer made so far show its state. Called
    // between two frames, on the main thread.
    static void SettleBetweenFrames(std::chrono::milliseconds bound = std::chrono::seconds(60)) {
        if (Running() > 0) {
            const auto until = std::chrono::steady_clock::now() + bound;
            while (Running() > 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ++_settled;
    }

    const std::string& Url() const { return _url; }
    bool IsDone() const { return !Held() && _done.load(std::memory_order_acquire); }
    // 0 to 1 once the size is known, 0 before; 1 when done.
    float Progress() const {
        if (Held()) return 0;
        return IsDone() ? 1.0f : _progress.load();
    }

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
    bool Held() const { return _hold && _madeAt == _settled; }

    // Main thread only, like every call that reads them.
    static inline bool _hold = false;
    static inline std::uint64_t _settled = 0;

    std::string _url;
    TransferOptions _options;
    std::uint64_t _madeAt = _settled;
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
