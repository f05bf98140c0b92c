// Transfers in the browser build go through the page's fetch (with its retries, see engine.js); the
// answer is copied in when it arrives, between two frames, so nothing waits. The shipped archives live
// beside the page: an address in the shipped folder is fetched from there, other local files are read
// from the program's own file system at once.
#include "engine/archive/Transfer.h"

#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/archive/ArchivePath.h"
#include "engine/platform/Folders.h"

namespace eng {
namespace {

std::atomic<int> g_running{0};

EM_JS(int, cq_transfer_start, (const char* url, Transfer* owner), {
    return Module.cq.startTransfer(UTF8ToString(url), function (id) { Module._cq_transfer_arrived(owner, id); });
});
EM_JS(int, cq_transfer_length, (int id), { return Module.cq.transfer(id).bytes.length; });
EM_JS(void, cq_transfer_copy, (int id, char* into), { HEAPU8.set(Module.cq.transfer(id).bytes, into); });
EM_JS(int, cq_transfer_error_length, (int id), { return lengthBytesUTF8(Module.cq.transfer(id).error); });
EM_JS(void, cq_transfer_error, (int id, char* into, int size), {
    stringToUTF8(Module.cq.transfer(id).error, into, size);
});
EM_JS(int, cq_transfer_status, (int id), { return Module.cq.transfer(id).status; });
EM_JS(void, cq_transfer_drop, (int id), { Module.cq.dropTransfer(id); });

// The page's id of each transfer still under way.
std::unordered_map<const Transfer*, int>& Pending() {
    static std::unordered_map<const Transfer*, int> pending;
    return pending;
}

bool HasScheme(const std::string& url, const char* scheme) { return url.rfind(scheme, 0) == 0; }

// Every byte outside letters, digits and "-._~/" percent-encoded, as the page's fetch expects.
std::string Relative(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

Transfer::Transfer(std::string url, TransferOptions options) : _url(std::move(url)), _options(options) {
    std::string fetched;
    if (HasScheme(_url, "http://") || HasScheme(_url, "https://")) {
        fetched = _url;
    } else if (HasScheme(_url, "file://")) {
        auto path = LocalPathOf(_url);
        const std::string shipped = Folders::Assets() + "/";
        if (path && path->rfind(shipped, 0) == 0) {
            fetched = "assetbundles/" + Relative(path->substr(shipped.size()));
        } else {
            ReadFile();
            return;
        }
    } else {
        _error = "unsupported address scheme";
        _done.store(true, std::memory_order_release);
        return;
    }
    g_running.fetch_add(1);
    Pending()[this] = cq_transfer_start(fetched.c_str(), this);
}

int Transfer::Running() { return g_running.load(); }

Transfer::~Transfer() {
    auto it = Pending().find(this);
    if (it == Pending().end()) return;
    // The page forgets the answer, and its callback no longer names this object.
    cq_transfer_drop(it->second);
    Pending().erase(it);
    g_running.fetch_sub(1);
}

const std::string& Transfer::Error() const { return _error; }
long Transfer::Status() const { return _status; }
std::string Transfer::TakeBytes() { return std::move(_bytes); }

void Transfer::ReadFile() {
    auto path = LocalPathOf(_url);
    std::ifstream in(path ? *path : std::string(), std::ios::binary);
    if (!path) {
        _error = "not a readable file address";
    } else if (!in) {
        _error = "cannot open the file";
    } else {
        std::ostringstream s;
        s << in.rdbuf();
        _bytes = s.str();
        if (_bytes.size() > _options.maxBytes) _error = "answer larger than the allowed size";
    }
    if (!_error.empty()) _bytes.clear();
    _done.store(true, std::memory_order_release);
}

// The browser's transfers answer through the page; Run is the desktop's worker and has no use here.
void Transfer::Run() {}

struct TransferArrival {
    static void Take(Transfer& t, int id) {
        const int error = cq_transfer_error_length(id);
        if (error > 0) {
            std::string text(static_cast<std::size_t>(error) + 1, '\0');
            cq_transfer_error(id, text.data(), error + 1);
            text.resize(static_cast<std::size_t>(error));
            t._error = std::move(text);
        } else {
            const int length = cq_transfer_length(id);
            if (static_cast<std::uint64_t>(length) > t._options.maxBytes) {
                t._error = "answer larger than the allowed size";
            } else {
                t._bytes.resize(static_cast<std::size_t>(length));
                cq_transfer_copy(id, t._bytes.data());
            }
        }
        t._status = cq_transfer_status(id);
        cq_transfer_drop(id);
        Pending().erase(&t);
        g_running.fetch_sub(1);
        t._done.store(true, std::memory_order_release);
    }
};

}  // namespace eng

// Called by the page when the fetch of transfer `id` has ended, well or badly.
extern "C" EMSCRIPTEN_KEEPALIVE void cq_transfer_arrived(eng::Transfer* owner, int id) {
    eng::TransferArrival::Take(*owner, id);
}
