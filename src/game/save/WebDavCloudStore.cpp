/*
 * Keeps documents on a WebDAV server, one HTTP request per step, with the server's ETag as the
 * version of a document. Request fills in the address and login for each operation, and Failure
 * turns an unsuccessful response into text for the log. Put relies on Stat before writing, to find
 * conflicts early, and sometimes after it, to learn the new version.
 */
#include "game/save/WebDavCloudStore.h"

#include "engine/net/Http.h"
#include "game/save/AccountIOHandler.h"

namespace cq {

namespace {

// Room for the largest save and the outer level around it.
constexpr std::size_t kMaxDocument = AccountIOHandler::kInnerBufferSize + 64 * 1024;

std::string Failure(const eng::HttpResponse& r) {
    // Status 0 means no HTTP response came at all, so the reason is the transport's own error
    // text.
    if (r.status == 0) return "no answer: " + r.error;
    if (r.status == 401 || r.status == 403) return "the server refused the user name or password (status " + std::to_string(r.status) + ")";
    if (r.status >= 300 && r.status < 400) return "the server redirects (status " + std::to_string(r.status) + "), which is not followed";
    return "status " + std::to_string(r.status);
}

}  // namespace

WebDavCloudStore::WebDavCloudStore(std::string url, std::string user, std::string password, long timeoutMs)
    : _url(std::move(url)), _user(std::move(user)), _password(std::move(password)), _timeoutMs(timeoutMs) {
    // Names are appended directly, so without the slash a folder "saves" and a document "a" would
    // become "savesa".
    if (_url.empty() || _url.back() != '/') _url += '/';
}

eng::HttpRequest WebDavCloudStore::Request(const char* method, const std::string& name) const {
    eng::HttpRequest request;
    request.method = method;
    request.url = _url + name;
    request.user = _user;
    request.password = _password;
    request.timeoutMs = _timeoutMs;
    return request;
}

std::string WebDavCloudStore::Describe() const { return eng::Http::Redacted(_url); }

CloudStat WebDavCloudStore::Stat(const std::string& name) {
    CloudStat stat;
    eng::HttpRequest request = Request("HEAD", name);
    const eng::HttpResponse r = eng::Http::Send(request);
    // A missing document is an ordinary result, not an error: `error` stays unset.
    if (r.status == 404) return stat;
    if (!r.Ok()) {
        stat.error = Failure(r);
        return stat;
    }
    stat.exists = true;
    const std::string length = r.Header("content-length");
    // Only 1 to 12 digits are converted, so stoll can neither throw nor overflow. "5000" gives
    // 5000; an empty value, "12a" or 13 digits give -1 for unknown.
    stat.size = length.empty() || length.find_first_not_of("0123456789") != std::string::npos || length.size() > 12
                    ? -1
                    : std::stoll(length);
    stat.etag = r.Header("etag");
    stat.changed = r.Header("last-modified");
    return stat;
}

bool WebDavCloudStore::Get(const std::string& name, std::string& bytes, std::string& etag, bool& missing, std::string& error) {
    missing = false;
    eng::HttpRequest request = Request("GET", name);
    request.maxResponseBytes = kMaxDocument;
    const eng::HttpResponse r = eng::Http::Send(request);
    if (r.status == 404) {
        // Lets the caller tell an absent document from a failed request; StoreCloudBridge answers
        // the two with different errors.
        missing = true;
        error = "the server holds no " + name;
        return false;
    }
    // Stricter than Ok(): another success status, such as 206 for partial content, must not pass
    // for the whole document.
    if (r.status != 200) {
        error = Failure(r);
        return false;
    }
    bytes = r.body;
    etag = r.Header("etag");
    return true;
}

CloudStore::PutOutcome WebDavCloudStore::Put(const std::string& name, const std::string& bytes,
                                             const std::optional<std::string>& expected, std::string& etag,
                                             std::string& error) {
    eng::HttpRequest request = Request("PUT", name);
    request.headers = {{"Content-Type", "application/octet-stream"}};
    if (expected) {
        const CloudStat now = Stat(name);
        if (!now.error.empty()) {
            error = now.error;
            return PutOutcome::Failed;
        }
        // With "a" expected, a copy tagged "b" or no copy at all is a conflict. With an empty
        // string expected, an existing tagged copy is one.
        if (now.exists ? now.etag != *expected : !expected->empty()) {
            error = now.exists ? "the cloud copy changed since this device last saw it" : "the cloud copy was removed";
            return PutOutcome::Conflict;
        }
        // The server repeats the check as it writes, which covers a change made between the Stat
        // above and this request. It answers 412 if the condition no longer holds.
        if (expected->empty()) request.headers.emplace_back("If-None-Match", "*");
        else request.headers.emplace_back("If-Match", *expected);
    }
    request.body = bytes;
    const eng::HttpResponse r = eng::Http::Send(request);
    if (r.status == 412) {
        error = "the cloud copy changed since this device last saw it";
        return PutOutcome::Conflict;
    }
    if (!r.Ok()) {
        error = Failure(r);
        return PutOutcome::Failed;
    }
    etag = r.Header("etag");
    // Some servers send no ETag in reply to a PUT, so it is asked for. It is taken only if the
    // size matches: after sending 5000 bytes, a document of 5200 is not the one just written.
    if (etag.empty()) {
        const CloudStat after = Stat(name);
        if (after.exists && after.size == static_cast<long long>(bytes.size())) etag = after.etag;
    }
    return PutOutcome::Ok;
}

bool WebDavCloudStore::Remove(const std::string& name, std::string& error) {
    eng::HttpRequest request = Request("DELETE", name);
    const eng::HttpResponse r = eng::Http::Send(request);
    // A document that is already gone counts as removed, so repeating a removal succeeds.
    if (r.Ok() || r.status == 404) return true;
    error = Failure(r);
    return false;
}

}  // namespace cq
