/*
 * Loads libcurl at run time and fills a table of function pointers that the whole process shares.
 * The first call to Curl does the work under a once flag; concurrent callers wait for it, and
 * later ones get the same table. A failure is remembered in the error text and not retried, so
 * callers check that text before using a pointer.
 */
#include "engine/net/Curl.h"

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace eng {

const CurlApi& Curl() {
    static CurlApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string error, missing;
        // Kept for the process: the library keeps threads and exit handlers of its own.
        static std::unique_ptr<SharedLibrary> library;
        library = SharedLibrary::Open({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, error);
        if (!library) {
            api.error = "the network library cannot be opened (" + error + ")";
            return;
        }
        // Kept local because global initialisation is needed just once, here, and is not part of
        // the table.
        decltype(&curl_global_init) globalInit = nullptr;
        // The chain stops at the first function that fails to bind.
        const bool bound = library->Bind("curl_global_init", globalInit, missing) &&
                           library->Bind("curl_easy_init", api.easy_init, missing) &&
                           library->Bind("curl_easy_setopt", api.easy_setopt, missing) &&
                           library->Bind("curl_easy_getinfo", api.easy_getinfo, missing) &&
                           library->Bind("curl_easy_perform", api.easy_perform, missing) &&
                           library->Bind("curl_easy_strerror", api.easy_strerror, missing) &&
                           library->Bind("curl_easy_cleanup", api.easy_cleanup, missing) &&
                           library->Bind("curl_slist_append", api.slist_append, missing) &&
                           library->Bind("curl_slist_free_all", api.slist_free_all, missing) &&
                           library->Bind("curl_multi_init", api.multi_init, missing) &&
                           library->Bind("curl_multi_add_handle", api.multi_add_handle, missing) &&
                           library->Bind("curl_multi_perform", api.multi_perform, missing) &&
                           library->Bind("curl_multi_info_read", api.multi_info_read, missing) &&
                           library->Bind("curl_multi_poll", api.multi_poll, missing) &&
                           library->Bind("curl_multi_remove_handle", api.multi_remove_handle, missing) &&
                           library->Bind("curl_multi_cleanup", api.multi_cleanup, missing);
        if (!bound) {
            // Wipes the pointers bound before the failure, so the table is either complete or
            // entirely null.
            api = CurlApi{};
            api.error = "the network library has no " + missing;
            return;
        }
        // Runs inside the once block, before a caller can create a handle from the table.
        globalInit(CURL_GLOBAL_DEFAULT);
    });
    return api;
}

}  // namespace eng
