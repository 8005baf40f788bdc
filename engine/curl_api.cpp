/*
 * Loads libcurl at run time and fills a table of its functions. Find triggers the single attempt
 * and hands out either the table or the stored reason. The table is published only if every symbol
 * resolved and global set-up succeeded.
 */
#include "engine/curl_api.h"

#include <dlfcn.h>

#include <optional>

namespace engine {
namespace {

struct Loaded {
    std::optional<CurlApi> api;
    std::string why;
};

Loaded Open() {
    Loaded loaded;
    // RTLD_NOW makes unresolved functions fail here, not in the middle of a request; RTLD_LOCAL
    // keeps the library's symbols out of later lookups by others.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        loaded.why = error ? error : "libcurl.so.4 did not load";
        return loaded;
    }
    bool complete = true;
    // F is deduced from the field, so each pointer is cast to its declared type. Only the first
    // missing name is recorded.
    auto symbol = [&]<class F>(F& into, const char* name) {
        into = reinterpret_cast<F>(dlsym(library, name));
        if (!into && complete) {
            complete = false;
            loaded.why = std::string("libcurl.so.4 lacks ") + name;
        }
    };
    CurlApi api{};
    symbol(api.easy_init, "curl_easy_init");
    symbol(api.easy_setopt, "curl_easy_setopt");
    symbol(api.easy_getinfo, "curl_easy_getinfo");
    symbol(api.easy_cleanup, "curl_easy_cleanup");
    symbol(api.multi_init, "curl_multi_init");
    symbol(api.multi_add_handle, "curl_multi_add_handle");
    symbol(api.multi_remove_handle, "curl_multi_remove_handle");
    symbol(api.multi_perform, "curl_multi_perform");
    symbol(api.multi_info_read, "curl_multi_info_read");
    symbol(api.url, "curl_url");
    symbol(api.url_set, "curl_url_set");
    symbol(api.url_get, "curl_url_get");
    symbol(api.url_cleanup, "curl_url_cleanup");
    symbol(api.free, "curl_free");
    decltype(&curl_global_init) globalInit = nullptr;
    symbol(globalInit, "curl_global_init");
    // `complete` is tested first because globalInit may be null.
    if (complete && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        complete = false;
        loaded.why = "libcurl's global set-up failed";
    }
    if (!complete) {
        dlclose(library);
        return loaded;
    }
    loaded.api = api; // the library stays open: handles and its global state live on
    return loaded;
}

} // namespace

const CurlApi* CurlApi::Find(std::string* why) {
    // The static is initialised once, success or failure, so the returned pointer stays the same
    // for later calls.
    static const Loaded loaded = Open();
    if (!loaded.api && why) *why = loaded.why;
    return loaded.api ? &*loaded.api : nullptr;
}

} // namespace engine
