/*
 * Fetches the bytes of one address on a worker thread, reading files with stdio and network
 * addresses through a libcurl multi handle driven in a loop. The worker fills the bytes, error and
 * status as plain members without a lock, and setting the done flag hands them to the main thread.
 * Until then only the atomics for progress, cancelling and completion cross between the threads.
 * Both routes check the size limit before they append, look at the cancel flag between steps and
 * drop partial bytes on an error.
 */
#include "engine/archive/Transfer.h"

#include <chrono>
#include <cstdio>

#include "engine/archive/ArchivePath.h"
#include "engine/net/Curl.h"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_running{0};

// Searching backwards from position 0 can match only at the very start. The match is
// case-sensitive, and the prefix "http" covers "https" too.
bool HasScheme(const std::string& url, const char* scheme) { return url.rfind(scheme, 0) == 0; }

struct Sink {
    std::string* bytes;
    std::uint64_t maxBytes;
    bool tooLarge = false;
    Clock::time_point lastActivity;
};

// Appends one piece of the body, called by libcurl on the worker thread from within multi_perform.
// Returning 0 instead of the piece's length makes libcurl abort the transfer, and the flag records
// why. A body of exactly maxBytes still passes.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->bytes->size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    sink->bytes->append(data, n);
    sink->lastActivity = Clock::now();
    return n;
}

// Headers are not kept; they only count as activity, so a server that sends them slowly does not
// run into the stall timeout.
size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Sink*>(user)->lastActivity = Clock::now();
    return size * count;
}

}  // namespace

Transfer::Transfer(std::string url, TransferOptions options) : _url(std::move(url)), _options(options) {
    // A refused address is done at once with its error. No worker starts, which is why the
    // destructor tests whether there is one to join.
    if (!HasScheme(_url, "file://") && !HasScheme(_url, "http://") && !HasScheme(_url, "https://")) {
        _error = "unsupported address scheme";
        _done.store(true, std::memory_order_release);
        return;
    }
    // Counted before the thread starts, so Running() includes this transfer as soon as it is made.
    // The worker counts down after setting the done flag, so a count of zero means that every
    // started transfer has finished.
    g_running.fetch_add(1);
    _worker = std::thread([this] {
        HasScheme(_url, "file://") ? ReadFile() : Run();
        g_running.fetch_sub(1);
    });
}

int Transfer::Running() { return g_running.load(); }

// The worker uses this object's members, so it must end before they are destroyed. It notices the
// flag after at most one file block or one round of the network loop.
Transfer::~Transfer() {
    _cancel.store(true);
    if (_worker.joinable()) _worker.join();
}

const std::string& Transfer::Error() const { return _error; }

long Transfer::Status() const { return _status; }

std::string Transfer::TakeBytes() { return std::move(_bytes); }

void Transfer::ReadFile() {
    // Everything below writes only members that the main thread reads after _done is set.
    std::string error;
    auto path = LocalPathOf(_url);
    std::FILE* f = path ? std::fopen(path->c_str(), "rb") : nullptr;
    if (!path) {
        error = "not a readable file address";
    } else if (!f) {
        error = "cannot open the file";
    } else {
        std::uint64_t total = 0;
        // The size serves only the progress value. If it cannot be found, total stays 0, progress
        // stays at 0 and the loop still reads to the end.
        if (std::fseek(f, 0, SEEK_END) == 0) {
            long end = std::ftell(f);
            total = end > 0 ? static_cast<std::uint64_t>(end) : 0;
            std::rewind(f);
        }
        char buffer[1 << 16];
        for (;;) {
            size_t n = std::fread(buffer, 1, sizeof buffer, f);
            if (_bytes.size() + n > _options.maxBytes) {
                error = "answer larger than the allowed size";
                break;
            }
            _bytes.append(buffer, n);
            if (total > 0) _progress.store(static_cast<float>(static_cast<double>(_bytes.size()) / static_cast<double>(total)));
            // A short block means the end or a failure, and ferror tells which. A file of exactly
            // 65536 bytes takes a second read, which returns 0.
            if (n < sizeof buffer) {
                if (std::ferror(f)) error = "cannot read the file";
                break;
            }
            if (_cancel.load()) {
                error = "transfer cancelled";
                break;
            }
        }
    }
    if (f) std::fclose(f);
    if (!error.empty()) _bytes.clear();
    _error = std::move(error);
    _status = 0;
    // Must stay the last write: the release store pairs with the acquire load in IsDone(), which
    // makes the bytes, error and status visible to the reader.
    _done.store(true, std::memory_order_release);
}

void Transfer::Run() {
    // Everything below writes only members that the main thread reads after _done is set.
    std::string error;
    long status = 0;
    Sink sink{&_bytes, _options.maxBytes, false, Clock::now()};

    const CurlApi& curl = Curl();
    CURL* easy = curl.easy_init ? curl.easy_init() : nullptr;
    CURLM* multi = curl.multi_init ? curl.multi_init() : nullptr;
    if (!curl.error.empty()) {
        error = curl.error;
    } else if (!easy || !multi) {
        error = "cannot start a transfer";
    } else {
        curl.easy_setopt(easy, CURLOPT_URL, _url.c_str());
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect ends the transfer as it stands: a 302 is reported through Status() and, being
        // below 400, sets no error.
        curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for its timeouts, which does not work reliably off the
        // main thread.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.connectTimeout * 1000));
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl.easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
        curl.multi_add_handle(multi, easy);

        const auto stall = std::chrono::duration<double>(_options.stallTimeout);
        bool finished = false;
        CURLcode result = CURLE_OK;
        while (!finished) {
            int running = 0;
            if (curl.multi_perform(multi, &running) != CURLM_OK) {
                error = "transfer failed";
                break;
            }
            int left = 0;
            while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    finished = true;
                    result = msg->data.result;
                }
            }
            if (finished) break;
            if (_cancel.load()) {
                error = "transfer cancelled";
                break;
            }
            // The clock starts when the sink is made, so time spent connecting counts as silence
            // as well.
            if (Clock::now() - sink.lastActivity > stall) {
                error = "transfer stalled: nothing received within the timeout";
                break;
            }
            curl_off_t total = 0;
            if (curl.easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) == CURLE_OK && total > 0)
                _progress.store(static_cast<float>(static_cast<double>(_bytes.size()) / static_cast<double>(total)));
            // Sleeps until a socket has something to do, for 20 ms at most, which bounds how late
            // a cancel or a stall is noticed.
            curl.multi_poll(multi, nullptr, 0, 20, nullptr);
        }
        if (finished) {
            curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Tested first, because the abort by OnBody also sets a libcurl write error, whose
            // text would hide the real reason.
            if (sink.tooLarge) error = "answer larger than the allowed size";
            else if (result != CURLE_OK) error = curl.easy_strerror(result);
            else if (HasScheme(_url, "http") && status >= 400) error = "HTTP error " + std::to_string(status);
        }
        curl.multi_remove_handle(multi, easy);
    }
    // One handle may exist without the other when starting failed, so each is freed on its own.
    if (easy) curl.easy_cleanup(easy);
    if (multi) curl.multi_cleanup(multi);
    if (!error.empty()) _bytes.clear();
    _error = std::move(error);
    _status = HasScheme(_url, "http") ? status : 0;
    _done.store(true, std::memory_order_release);
}

}  // namespace eng
