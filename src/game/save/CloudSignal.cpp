/*
 * Turns operation signals and file status lists into JSON text and back. Both parsers go through
 * ParseText, which limits the size and checks the syntax, and then through a chain of Members
 * calls that reads one object and ends in Done. Results are built in locals and moved to the
 * caller's variable at the end, so a refused text leaves that variable as it was.
 */
#include "game/save/CloudSignal.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

#include "engine/core/Printable.h"

namespace cq {

namespace {

using nlohmann::json;

// Messages and statuses are small; anything larger is not the bridge's.
constexpr std::size_t kMaxText = 256 * 1024;

// Checks that `j` is an object holding exactly these members, each read by its reader.
class Members {
public:
    // Readers are chained and Done comes last. The first failure stays in `error` and makes the
    // later readers do nothing, so `error` must be empty at the start: with old text in it the
    // chain reads nothing and Done returns false. The object keeps references, so `j` and `error`
    // must outlive it.
    Members(const json& j, std::string& error) : _j(j), _error(error) {}

    Members& Str(const char* name, std::string& out) {
        // The comma expression assigns and then yields true, so `out` changes only when the type
        // fits.
        return Take(name, [&](const json& v) { return v.is_string() && (out = v.get<std::string>(), true); }, "a string");
    }
    Members& Bool(const char* name, bool& out) {
        return Take(name, [&](const json& v) { return v.is_boolean() && (out = v.get<bool>(), true); }, "true or false");
    }
    template <typename T>
    Members& Int(const char* name, T& out) {
        return Take(name, [&](const json& v) {
            // JSON's 1.0 is held as a floating-point number and is refused here, while 1 passes.
            // The range is tested before the cast: 3000000000 is a whole number but does not fit a
            // 32-bit int, and casting it first would hide that.
            if (!v.is_number_integer()) return false;
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(n);
            return true;
        }, "a whole number");
    }
    bool Done() {
        if (!_error.empty()) return false;
        if (!_j.is_object()) return Fail("expected an object");
        // Each successful Take counts one member, so with distinct names an equal count means the
        // object holds nothing else. The keys are searched only when the counts differ, to name
        // the stranger in the error.
        if (_taken == _j.size()) return true;
        for (auto it = _j.begin(); it != _j.end(); ++it) {
            bool known = false;
            for (const auto& n : _names) known |= n == it.key();
            if (!known) return Fail("unknown member \"" + eng::Printable(it.key()) + "\"");
        }
        return Fail("duplicate members");
    }

private:
    const json& _j;
    std::string& _error;
    std::size_t _taken = 0;
    std::vector<std::string> _names;

    bool Fail(const std::string& what) {
        // A later failure must not replace the first message, which tells where the reading
        // stopped.
        if (_error.empty()) _error = what;
        return false;
    }
    Members& Take(const char* name, const std::function<bool(const json&)>& read, const char* what) {
        _names.emplace_back(name);
        if (!_error.empty()) return *this;
        if (!_j.is_object()) return Fail("expected an object"), *this;
        const auto it = _j.find(name);
        if (it == _j.end()) return Fail(std::string("missing member \"") + name + "\""), *this;
        if (!read(*it)) return Fail(std::string("member \"") + name + "\" is not " + what), *this;
        ++_taken;
        return *this;
    }
};

bool ParseText(const std::string& text, json& out, std::string& error) {
    if (text.size() > kMaxText) {
        error = "the message is larger than " + std::to_string(kMaxText) + " bytes";
        return false;
    }
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

}  // namespace

std::string CloudSignal::Text(const std::string& operation, const std::string& document, bool cloud, bool result,
                              CloudError error) {
    return json{{"operation", operation}, {"document", document}, {"cloud", cloud}, {"result", result},
                {"error", static_cast<int>(error)}}
        .dump();
}

bool CloudSignal::Parse(const std::string& text, OperationSignal& out, std::string& error) {
    json j;
    if (!ParseText(text, j, error)) return false;
    OperationSignal s;
    int code = -1;
    if (!Members(j, error).Str("operation", s.operation).Str("document", s.document).Bool("cloud", s.cloud)
             .Bool("result", s.result).Int("error", code).Done())
        return false;
    // A cast to the enum would take whatever int it is given, so the number is held to the enum's
    // range first: 9 becomes Unknown, 10 is refused.
    if (code < 0 || code > static_cast<int>(CloudError::Unknown)) {
        error = "error " + std::to_string(code) + " is not a known error";
        return false;
    }
    s.error = static_cast<CloudError>(code);
    out = std::move(s);
    return true;
}

std::string CloudSignal::StatusText(const std::vector<FileStatus>& list) {
    json a = json::array();
    for (const FileStatus& f : list)
        a.push_back({{"FSName", f.FSName}, {"FSSize", f.FSSize}, {"Path", f.Path}, {"LocalPath", f.LocalPath},
                     {"Container", f.Container}, {"IsUbiquitous", f.IsUbiquitous}, {"CreationDate", f.CreationDate},
                     {"ChangeDate", f.ChangeDate}, {"Conflict", f.Conflict}, {"DownloadingStatus", f.DownloadingStatus},
                     {"IsDownloading", f.IsDownloading}, {"PercentDownloading", f.PercentDownloading},
                     {"DownloadingError", f.DownloadingError}, {"DownloadRequested", f.DownloadRequested},
                     {"IsUploaded", f.IsUploaded}, {"IsUploading", f.IsUploading},
                     {"PercentUploading", f.PercentUploading}, {"UploadingError", f.UploadingError}});
    // With the replace handler, bytes that are not valid UTF-8, as a file name may hold, become
    // replacement characters; the default handler would throw.
    return a.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool CloudSignal::ParseStatus(const std::string& text, std::vector<FileStatus>& out, std::string& error) {
    json list;
    // The wrapper adds 17 bytes, and they count towards kMaxText, so the longest array accepted is
    // 262144 - 17 = 262127 bytes.
    if (!ParseText("{\"fileStatus\" : " + text + "}", list, error)) return false;
    const json& items = list["fileStatus"];
    if (!items.is_array()) {
        error = "the file status is not a list";
        return false;
    }
    std::vector<FileStatus> read;
    for (std::size_t i = 0; i < items.size(); ++i) {
        FileStatus f;
        // Members needs an empty error to start with, so each item gets its own. Its text is then
        // put behind the position, as in: fileStatus[2]: missing member "Path".
        std::string why;
        if (!Members(items[i], why).Str("FSName", f.FSName).Int("FSSize", f.FSSize).Str("Path", f.Path)
                 .Str("LocalPath", f.LocalPath).Str("Container", f.Container).Bool("IsUbiquitous", f.IsUbiquitous)
                 .Str("CreationDate", f.CreationDate).Str("ChangeDate", f.ChangeDate).Bool("Conflict", f.Conflict)
                 .Str("DownloadingStatus", f.DownloadingStatus).Bool("IsDownloading", f.IsDownloading)
                 .Int("PercentDownloading", f.PercentDownloading).Int("DownloadingError", f.DownloadingError)
                 .Bool("DownloadRequested", f.DownloadRequested).Bool("IsUploaded", f.IsUploaded)
                 .Bool("IsUploading", f.IsUploading).Int("PercentUploading", f.PercentUploading)
                 .Int("UploadingError", f.UploadingError).Done()) {
            error = "fileStatus[" + std::to_string(i) + "]: " + why;
            return false;
        }
        read.push_back(std::move(f));
    }
    out = std::move(read);
    return true;
}

}  // namespace cq
