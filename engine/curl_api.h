// engine/curl_api.h
// libcurl, opened by the first web request instead of at start: the library and the TLS stack it
// brings hold megabytes that a game which never refreshes its tables would carry for nothing.
// Only the calls WebRequest makes. Once opened it stays; a failed open is not retried, and its
// reason is kept. Main thread only.
//   std::string why;
//   if (const CurlApi* curl = CurlApi::Find(&why)) CURL* easy = curl->easy_init();
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlApi {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;

    // The library, opened and initialised on the first call; null when it cannot be, with `why`
    // set to the loader's reason.
    static const CurlApi* Find(std::string* why = nullptr);
};

} // namespace engine
