// The cloud as a folder on a WebDAV server: the address of a collection, a user name and a password.
// Writes send If-Match (or If-None-Match: *) and check the copy's ETag first, since some servers ignore
// the conditional headers on PUT. The password never appears in a message.
#pragma once

#include "engine/net/Http.h"
#include "game/save/CloudStore.h"

namespace cq {

class WebDavCloudStore final : public CloudStore {
public:
    // `url` is the collection, ending in "/" or given one.
    WebDavCloudStore(std::string url, std::string user, std::string password, long timeoutMs = 8000);

    std::string Describe() const override;
    CloudStat Stat(const std::string& name) override;
    bool Get(const std::string& name, std::string& bytes, std::string& etag, bool& missing, std::string& error) override;
    PutOutcome Put(const std::string& name, const std::string& bytes, const std::optional<std::string>& expected,
                   std::string& etag, std::string& error) override;
    bool Remove(const std::string& name, std::string& error) override;

private:
    std::string _url;
    std::string _user;
    std::string _password;
    long _timeoutMs;

    eng::HttpRequest Request(const char* method, const std::string& name) const;
};

}  // namespace cq
