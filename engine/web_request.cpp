#include "engine/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <fmt/format.h>
#include <mutex>
#include <vector>

#include "engine/frame_hooks.h"
#include "engine/log.h"

namespace engine {

using SteadyClock = std::chrono::steady_clock;

struct WebRequest::State {
    CURL* easy = nullptr;
    std::string host; // for the log; the whole address never is
    WebRequestOptions options;
    WebResult result = WebResult::InProgress;
    long responseCode = 0;
    std::string body;
    SteadyClock::time_point lastByte;
};

namespace {

struct Transfers {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> active;
};

Transfers& T() {
    static Transfers transfers;
    return transfers;
}

CURLM* Multi() {
    Transfers& t = T();
    if (!t.multi) {
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        t.multi = curl_multi_init();
        FrameHooks::Add(FramePhase::Input, [] { WebRequest::PollAll(); });
    }
    return t.multi;
}

template <class Keep> std::string PercentEncode(std::string_view text, Keep keep) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (keep(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += Digits[c >> 4];
        out += Digits[c & 15];
    }
    return out;
}

std::string EscapeAddress(const std::string& url) {
    return PercentEncode(url, [](unsigned char c) {
        return c > 0x20 && c < 0x7F &&
               std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
    });
}

std::string HostOf(const std::string& url) {
    std::string host = "an unreadable address";
    if (CURLU* parsed = curl_url()) {
        char* part = nullptr;
        if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part)
            host = part;
        curl_free(part);
        curl_url_cleanup(parsed);
    }
    return host;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    state->body.append(data, size * count);
    state->lastByte = SteadyClock::now();
    return size * count;
}

size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<WebRequest::State*>(user)->lastByte = SteadyClock::now();
    return size * count;
}

WebResult ResultOf(CURLcode code, long status) {
    switch (code) {
    case CURLE_OK:
        return status >= 400 ? WebResult::ProtocolError : WebResult::Success;
    // The reply started but its body did not come whole or could not be decoded.
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
    case CURLE_HTTP2_STREAM:
        return status >= 400 ? WebResult::ProtocolError : WebResult::DataProcessingError;
    default:
        return WebResult::ConnectionError;
    }
}

void Remove(const std::shared_ptr<WebRequest::State>& state) {
    curl_multi_remove_handle(T().multi, state->easy);
    curl_easy_cleanup(state->easy);
    state->easy = nullptr;
    std::erase(T().active, state);
}

void End(const std::shared_ptr<WebRequest::State>& state, WebResult result, const std::string& detail) {
    curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &state->responseCode);
    state->result = result;
    Remove(state);
    std::string line = fmt::format("web request to {}: {}{}", state->host, ToString(result), detail);
    if (result == WebResult::Success)
        Log::Debug(line);
    else
        Log::Info(line);
}

} // namespace

std::string_view ToString(WebResult result) {
    switch (result) {
    case WebResult::InProgress:
        return "in progress";
    case WebResult::Success:
        return "success";
    case WebResult::ConnectionError:
        return "connection error";
    case WebResult::ProtocolError:
        return "protocol error";
    case WebResult::DataProcessingError:
        return "data processing error";
    }
    return "unknown";
}

std::string WebRequest::EscapeComponent(std::string_view text) {
    return PercentEncode(text, [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    });
}

WebRequest WebRequest::Get(const std::string& url, WebRequestOptions options) {
    CURLM* multi = Multi();
    auto state = std::make_shared<State>();
    state->options = options;
    state->lastByte = SteadyClock::now();
    std::string address = EscapeAddress(url);
    state->host = HostOf(address);

    CURL* easy = curl_easy_init();
    state->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // whatever curl can decode
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state.get());

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        state->easy = nullptr;
        state->result = WebResult::ConnectionError;
        Log::Info(fmt::format("web request to {}: connection error (could not start)", state->host));
        return WebRequest(std::move(state));
    }
    T().active.push_back(state);
    return WebRequest(std::move(state));
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        Abort();
        _state = std::move(other._state);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Abort();
}

bool WebRequest::IsDone() const {
    assert(_state && "a moved-from WebRequest");
    return _state->result != WebResult::InProgress;
}

WebResult WebRequest::result() const {
    assert(_state && "a moved-from WebRequest");
    return _state->result;
}

long WebRequest::responseCode() const {
    assert(_state && "a moved-from WebRequest");
    return _state->responseCode;
}

const std::string& WebRequest::text() const {
    assert(_state && "a moved-from WebRequest");
    return _state->body;
}

detail::WaitAwaiter WebRequest::Finished(CancellationToken token) const {
    assert(_state && "a moved-from WebRequest");
    return WaitUntil([state = _state] { return state->result != WebResult::InProgress; }, std::move(token));
}

void WebRequest::Abort() {
    if (!_state || _state->result != WebResult::InProgress) return;
    if (_state->easy) Remove(_state);
    _state->result = WebResult::ConnectionError;
    Log::Debug(fmt::format("web request to {}: aborted", _state->host));
}

void WebRequest::PollAll() {
    Transfers& t = T();
    if (!t.multi || t.active.empty()) return;
    int running = 0;
    curl_multi_perform(t.multi, &running);

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(t.active.begin(), t.active.end(),
                               [&](const auto& state) { return state->easy == message->easy_handle; });
        if (it == t.active.end()) continue;
        std::shared_ptr<State> state = *it;
        CURLcode code = message->data.result;
        long status = 0;
        curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &status);
        WebResult result = ResultOf(code, status);
        End(state, result,
            result == WebResult::Success || result == WebResult::ProtocolError
                ? fmt::format(" (HTTP {})", status)
                : fmt::format(" (curl code {})", static_cast<int>(code)));
    }

    auto now = SteadyClock::now();
    for (auto state : std::vector(t.active)) {
        auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(now - state->lastByte).count();
        if (silent >= state->options.stallTimeoutMs)
            End(state, WebResult::ConnectionError, fmt::format(" (nothing received for {} ms)", silent));
    }
}

int WebRequest::InFlightCount() {
    return static_cast<int>(T().active.size());
}

} // namespace engine
