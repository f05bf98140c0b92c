// libcurl, opened on the first network exchange rather than at start: with its TLS, name-resolution and
// authentication libraries it is a third of what the program would otherwise load before its first frame.
#pragma once

#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlApi {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    // Why the library cannot be used; empty once it is loaded and initialised.
    std::string error;
};

// The library's functions, loaded and globally initialised once (from any thread); when it cannot be
// opened every function is null and `error` says why.
const CurlApi& Curl();

}  // namespace eng
