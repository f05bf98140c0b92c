/*
 * Performs one blocking HTTP exchange per Send call on a curl handle created and released within
 * it. Curl calls back into OnHeader, OnBody and OnProgress while easy_perform runs, and these fill
 * the response or stop the transfer through a shared Exchange. Send then turns the result code
 * into either a status or an error text. Header and Redacted are independent helpers for reading a
 * response and for showing a URL without its credentials.
 */
#include "engine/net/Http.h"

#include "engine/net/Curl.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

// Lives on Send's stack; the pointers handed to curl stay valid because easy_perform returns only
// after the last callback.
struct Exchange {
    HttpResponse* response;
    std::size_t limit;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* x = static_cast<Exchange*>(user);
    const std::size_t n = size * count;
    if (x->response->body.size() + n > x->limit) {
        x->tooLarge = true;
        // Returning fewer bytes than were offered makes curl abort the transfer; the flag lets
        // Send tell this from other write errors.
        return 0;
    }
    x->response->body.append(data, n);
    return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* x = static_cast<Exchange*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    // A new status line (after an interim 100 Continue) starts the headers afresh.
    if (line.rfind("HTTP/", 0) == 0) x->response->headers.clear();
    const auto colon = line.find(':');
    // Status lines and the blank line that closes the headers are accepted by reporting all their
    // bytes as consumed.
    if (colon == std::string::npos) return n;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    const auto first = value.find_first_not_of(" \t");
    // Curl passes the line ending along, so it is trimmed here: " text/html\r\n" becomes
    // "text/html".
    const auto last = value.find_last_not_of(" \t\r\n");
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    // Headers beyond the first 100 are dropped without failing the exchange.
    if (x->response->headers.size() < 100) x->response->headers.emplace_back(std::move(name), std::move(value));
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* x = static_cast<Exchange*>(user);
    // A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK; a null flag means the
    // request cannot be cancelled.
    return x->cancel && x->cancel->load() ? 1 : 0;
}

}  // namespace

// Stored names are lowercase, so ask in lowercase; with duplicates the first one wins.
std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (n == name) return v;
    return "";
}

std::string Http::Redacted(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto hostStart = scheme + 3;
    const auto pathStart = url.find('/', hostStart);
    // Searching backwards from the path's start leaves an @ in the path alone: after the scheme,
    // u:p@h/a@b becomes h/a@b.
    const auto at = url.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

HttpResponse Http::Send(const HttpRequest& request) {
    HttpResponse response;
    const CurlApi& lib = Curl();
    if (!lib.error.empty()) {
        response.error = lib.error;
        return response;
    }
    CURL* curl = lib.easy_init();
    if (!curl) {
        response.error = "cannot start an HTTP exchange";
        return response;
    }
    Exchange x{&response, request.maxResponseBytes, false, request.cancel};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = lib.slist_append(headers, (name + ": " + value).c_str());
    // An empty Expect keeps curl from waiting for a 100 Continue that some servers never send.
    headers = lib.slist_append(headers, "Expect:");
    lib.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lib.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // CUSTOMREQUEST changes only the method word; without NOBODY curl would still expect a body
    // after a HEAD.
    if (request.method == "HEAD") lib.easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (!request.body.empty() || request.method == "PUT" || request.method == "POST") {
        // Curl does not copy this buffer, so the request must outlive the transfer. The explicit
        // size lets the body contain zero bytes.
        lib.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        lib.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Redirects are not followed; the caller receives the 3xx status and its headers.
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Keeps curl from using signals for timeouts, which matters when exchanges run on several
    // threads.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &x);
    lib.easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    lib.easy_setopt(curl, CURLOPT_HEADERDATA, &x);
    // Curl calls the progress function only when this is off, and cancellation depends on it.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &x);
    if (!request.user.empty()) {
        lib.easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        lib.easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        lib.easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }
    const CURLcode code = lib.easy_perform(curl);
    // An HTTP error such as 404 also lands here, with its status set and no error text.
    if (code == CURLE_OK) {
        lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.error = x.tooLarge ? "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes"
                         : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                                                             : lib.easy_strerror(code);
        // Drops a partial body, so a failed exchange never passes for a short answer.
        response.body.clear();
    }
    // Curl uses the list without copying it, so it is freed only after the transfer.
    lib.slist_free_all(headers);
    lib.easy_cleanup(curl);
    return response;
}

}  // namespace eng
