// One blocking HTTP exchange over libcurl, for the workers of the outside services (the analytics
// collector, the WebDAV cloud). Never called on the frame's thread. Redirects are not followed, only
// http and https are spoken, and an answer body larger than the caller allows is cut off and refused.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Basic authentication when a user is given. Neither ever appears in a message.
    std::string user;
    std::string password;
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
    std::size_t maxResponseBytes = 64 * 1024;
    // Set from another thread to abandon the exchange.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    // 0 when no answer came (no connection, time-out, cancelled, refused); `error` says why.
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string error;

    bool Ok() const { return status >= 200 && status < 300; }
    // The first header of that (lower-case) name, or "".
    std::string Header(const std::string& name) const;
};

class Http final {
public:
    static HttpResponse Send(const HttpRequest& request);
    // The address without any user and password written into it, for messages.
    static std::string Redacted(const std::string& url);
};

}  // namespace eng
