/*
 * Runs HTTP downloads through one libcurl multi handle, moved along by a poll in the frame's input
 * phase. Get sets up a transfer and lists it as active; PollAll lets curl work, collects finished
 * transfers and applies the stall and deadline limits. A request finishes through End, whether by
 * success, failure, time-out or abort, and End frees the curl handle and sets the result. The
 * request object, the active list and pending waits share one State, which stays readable after
 * curl is done with it.
 */
#include "engine/web_request.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <fmt/format.h>
#include <utility>
#include <vector>

#include "engine/curl_api.h"
#include "engine/frame_hooks.h"
#include "engine/log.h"

namespace engine {

using SteadyClock = std::chrono::steady_clock;

// Everything about one request. curl holds a raw pointer to it for the callbacks, so it must live
// as long as the easy handle; the active list's reference sees to that.
struct WebRequest::State {
    CURL* easy = nullptr;
    std::string host; // for the log; the whole address never is
    WebRequestOptions options;
    WebResult result = WebResult::InProgress;
    WebFailure failure = WebFailure::None;
    long responseCode = 0;
    std::string body;
    bool overCap = false; // the write callback refused the body
    // started stays fixed and feeds the deadline, while lastByte moves with every header or body
    // block and feeds the stall limit.
    SteadyClock::time_point started, lastByte;
    std::vector<std::pair<CancellationToken, int>> cancelHooks; // tokens that abort it, until it ends
};

namespace {

struct Transfers {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> active;
};

// Built on first use, so it does not depend on the order in which other globals are set up.
Transfers& T() {
    static Transfers transfers;
    return transfers;
}

// Null when libcurl cannot be loaded: said once, and every request fails to connect.
CURLM* Multi() {
    Transfers& t = T();
    if (!t.multi) {
        std::string why;
        const CurlApi* curl = CurlApi::Find(&why);
        if (!curl) {
            static bool told = false;
            if (!std::exchange(told, true))
                Log::Error(fmt::format("cannot load libcurl ({}); web requests fail as connection errors", why));
            return nullptr;
        }
        // The poll is hooked in together with the handle, so a program that makes no request pays
        // nothing per frame.
        t.multi = curl->multi_init();
        FrameHooks::Add(FramePhase::Input, [] { WebRequest::PollAll(); });
    }
    return t.multi;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" gives %C3%A9. The unsigned
// type matters, as a negative char would index outside Digits.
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

// Repairs a whole address without changing its structure: "a b%20c" becomes "a%20b%20c". The
// percent sign and separators such as / ? & stay, so a value holding those must go through
// EscapeComponent before it is put into the address.
std::string EscapeAddress(const std::string& url) {
    return PercentEncode(url, [](unsigned char c) {
        return c > 0x20 && c < 0x7F &&
               std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
    });
}

// Asks curl's own parser, so the logged host is read by the same rules as the address. part stays
// null when parsing fails, and curl's free accepts that.
std::string HostOf(const CurlApi& curl, const std::string& url) {
    std::string host = "an unreadable address";
    if (CURLU* parsed = curl.url()) {
        char* part = nullptr;
        if (curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl.url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part)
            host = part;
        curl.free(part);
        curl.url_cleanup(parsed);
    }
    return host;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    // The body never grows past the cap, so the subtraction below cannot wrap. With a cap of 100
    // and 90 bytes held, a block of 10 is taken and one of 11 is refused whole.
    const size_t bytes = size * count;
    // curl hands over decoded bytes, so a compressed bomb is stopped at the cap, not after it
    if (bytes > state->options.maxBodyBytes - state->body.size()) {
        // Taking fewer bytes than offered makes curl fail the transfer with a write error; the
        // flag lets OutcomeOf tell the real cause.
        state->overCap = true;
        return 0;
    }
    state->body.append(data, bytes);
    state->lastByte = SteadyClock::now();
    return bytes;
}

// Headers count as a sign of life for the stall limit. The full size must be returned, or curl
// would end the transfer.
size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<WebRequest::State*>(user)->lastByte = SteadyClock::now();
    return size * count;
}

struct Outcome {
    WebResult result;
    WebFailure failure;
};

Outcome OutcomeOf(CURLcode code, long status, bool overCap) {
    // Comes before the curl code, which would report just a write error and look like a broken
    // body.
    if (overCap) return {WebResult::ConnectionError, WebFailure::BodyTooLarge};
    // An error status outranks a damaged body: a 404 cut short is still reported as HttpStatus. A
    // lost connection or a time-out is reported as such whatever the status.
    const bool refused = status >= 400;
    switch (code) {
    case CURLE_OK:
        return refused ? Outcome{WebResult::ProtocolError, WebFailure::HttpStatus}
                       : Outcome{WebResult::Success, WebFailure::None};
    // The reply started but its body did not come whole or could not be decoded.
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
    case CURLE_HTTP2_STREAM:
        return refused ? Outcome{WebResult::ProtocolError, WebFailure::HttpStatus}
                       : Outcome{WebResult::DataProcessingError, WebFailure::BodyCutShort};
    // Only the connect time-out is curl's; the stall and the deadline are counted here.
    case CURLE_OPERATION_TIMEDOUT:
        return {WebResult::ConnectionError, WebFailure::ConnectTimeout};
    default:
        return {WebResult::ConnectionError, WebFailure::ConnectionFailed};
    }
}

// Drops needless zeros: 1500 gives "1.5 s" and 2000 gives "2 s".
std::string Seconds(int milliseconds) {
    return fmt::format("{:g} s", milliseconds / 1000.0);
}

// Whole mebibytes are shown as such, so 2097152 reads "2 MiB"; other sizes are given in bytes.
std::string Bytes(size_t bytes) {
    constexpr size_t MiB = size_t{1} << 20;
    return bytes % MiB == 0 ? fmt::format("{} MiB", bytes / MiB) : fmt::format("{} bytes", bytes);
}

// Takes the transfer out of curl; the state keeps its result.
void Release(WebRequest::State& state) {
    // Hooks go first, so a token that outlives the request keeps no callback for it.
    for (auto& [token, id] : state.cancelHooks)
        token.Unregister(id);
    state.cancelHooks.clear();
    // No handle exists when libcurl could not be loaded. Clearing it below also makes a second
    // call harmless.
    if (!state.easy) return;
    const CurlApi* curl = CurlApi::Find(); // loaded, since the transfer exists
    // The status has to be read before the handle is freed. The handle must then leave the multi
    // handle before its cleanup, as libcurl requires.
    curl->easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &state.responseCode);
    curl->multi_remove_handle(T().multi, state.easy);
    curl->easy_cleanup(state.easy);
    state.easy = nullptr;
}

std::string Describe(const WebRequest::State& s) {
    const WebRequestOptions& o = s.options;
    switch (s.failure) {
    // No failure covers both a running and a successful request, so the result tells them apart.
    case WebFailure::None:
        return s.result == WebResult::InProgress ? "in progress" : fmt::format("HTTP {}", s.responseCode);
    case WebFailure::ConnectionFailed:
        return "could not connect, or the connection broke";
    case WebFailure::ConnectTimeout:
        return "time-out: no connection within " + Seconds(o.connectTimeoutMs);
    case WebFailure::StallTimeout:
        return "time-out: nothing received for " + Seconds(o.stallTimeoutMs);
    case WebFailure::Deadline:
        return "time-out: not done within " + Seconds(o.deadlineMs);
    case WebFailure::BodyTooLarge:
        return "the body passed the " + Bytes(o.maxBodyBytes) + " cap";
    case WebFailure::HttpStatus:
        return fmt::format("HTTP {}", s.responseCode);
    case WebFailure::BodyCutShort:
        return fmt::format("HTTP {}, the body came cut short or could not be decoded", s.responseCode);
    case WebFailure::Aborted:
        return "aborted";
    }
    return "unknown";
}

// The single way out of InProgress. It detaches the transfer from curl and the list before setting
// the result, so once a request reads as done no callback can touch its body.
void End(const std::shared_ptr<WebRequest::State>& state, Outcome outcome) {
    auto keep = state; // the list may hold the last reference
    Release(*keep);
    std::erase(T().active, keep);
    keep->result = outcome.result;
    keep->failure = outcome.failure;
    // Swapping with an empty string gives the memory back, where clear() would usually keep it.
    if (outcome.failure == WebFailure::BodyTooLarge) std::string().swap(keep->body);
    // Whoever aborts knows why and says so; here it is only noted.
    const bool quiet = outcome.result == WebResult::Success || outcome.failure == WebFailure::Aborted;
    Log::Write(quiet ? LogLevel::Debug : LogLevel::Info,
               fmt::format("web request to {}: {} ({})", keep->host, ToString(keep->result), Describe(*keep)));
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
    // Reached just by a number outside the enum.
    return "unknown";
}

std::string_view ToString(WebFailure failure) {
    switch (failure) {
    case WebFailure::None:
        return "none";
    case WebFailure::ConnectionFailed:
        return "connection failed";
    case WebFailure::ConnectTimeout:
        return "connect time-out";
    case WebFailure::StallTimeout:
        return "stall time-out";
    case WebFailure::Deadline:
        return "deadline passed";
    case WebFailure::BodyTooLarge:
        return "body over the cap";
    case WebFailure::HttpStatus:
        return "HTTP error status";
    case WebFailure::BodyCutShort:
        return "body cut short";
    case WebFailure::Aborted:
        return "aborted";
    }
    return "unknown";
}

// For one piece of an address, such as a query value: everything but letters, digits and - . _ ~
// is escaped, so "a&b=c" becomes "a%26b%3Dc" and cannot split the query.
std::string WebRequest::EscapeComponent(std::string_view text) {
    return PercentEncode(text, [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    });
}

// Returns at once; the transfer advances in PollAll. Problems at this stage do not throw but give
// a request that is already done, so callers handle them like any other failure.
WebRequest WebRequest::Get(const std::string& url, WebRequestOptions options) {
    CURLM* multi = Multi();
    auto state = std::make_shared<State>();
    state->options = options;
    // Both clocks start here, so a server that never answers also runs into the stall limit.
    state->started = state->lastByte = SteadyClock::now();
    if (!multi) {
        state->host = "an address left unread";
        End(state, {WebResult::ConnectionError, WebFailure::ConnectionFailed});
        return WebRequest(std::move(state));
    }
    const CurlApi& curl = *CurlApi::Find();
    std::string address = EscapeAddress(url);
    state->host = HostOf(curl, address);

    CURL* easy = curl.easy_init();
    state->easy = easy;
    // curl copies string options, so the local address may go away after this function.
    curl.easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a reply cannot send the request to a file or
    // another protocol.
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate names the host, on top of the chain check above.
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // whatever curl can decode
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, state.get());

    // Listed before curl gets the handle, so a failed add can go through End like every other
    // finish.
    T().active.push_back(state);
    if (curl.multi_add_handle(multi, easy) != CURLM_OK)
        End(state, {WebResult::ConnectionError, WebFailure::ConnectionFailed});
    return WebRequest(std::move(state));
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

// The request held so far is aborted before it is replaced; otherwise its transfer would run on
// with no owner. The source is left without a state, and reading from it trips the asserts below.
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        Abort();
        _state = std::move(other._state);
    }
    return *this;
}

// Dropping a running request cancels it, so keep the object for as long as the reply is wanted.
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

WebFailure WebRequest::failure() const {
    assert(_state && "a moved-from WebRequest");
    return _state->failure;
}

// Filled in when the request ends, so it reads 0 until then, and also afterwards if no reply came.
long WebRequest::responseCode() const {
    assert(_state && "a moved-from WebRequest");
    return _state->responseCode;
}

std::string WebRequest::Describe() const {
    assert(_state && "a moved-from WebRequest");
    return engine::Describe(*_state);
}

// While the request runs this is the part received so far. It is empty after the cap was passed,
// and after an HTTP error it holds whatever the server sent.
const std::string& WebRequest::text() const {
    assert(_state && "a moved-from WebRequest");
    return _state->body;
}

// Cancelling the token aborts the transfer itself, not merely this wait, so other waits on the
// same request end too.
detail::WaitAwaiter WebRequest::Finished(CancellationToken token) const {
    assert(_state && "a moved-from WebRequest");
    if (token.CanBeCanceled() && _state->result == WebResult::InProgress) {
        // A weak reference, so a long-lived token does not keep the reply in memory.
        int id = token.Register([weak = std::weak_ptr<State>(_state)] {
            if (std::shared_ptr<State> state = weak.lock(); state && state->result == WebResult::InProgress)
                End(state, {WebResult::ConnectionError, WebFailure::Aborted});
        });
        // Checked again because the request may have ended while registering, if the callback ran
        // at once. Release would then be past, and a hook stored now would not be removed.
        if (_state->result == WebResult::InProgress) _state->cancelHooks.emplace_back(token, id);
    }
    // The wait holds the state itself, so it can still see the end after the WebRequest has been
    // destroyed or moved.
    return WaitUntil([state = _state] { return state->result != WebResult::InProgress; }, std::move(token));
}

// Does nothing on a finished or moved-from request, which lets the destructor and the assignment
// call it freely.
void WebRequest::Abort() {
    if (!_state || _state->result != WebResult::InProgress) return;
    End(_state, {WebResult::ConnectionError, WebFailure::Aborted});
}

void WebRequest::PollAll() {
    Transfers& t = T();
    if (!t.multi || t.active.empty()) return;
    const CurlApi* curl = CurlApi::Find(); // loaded, since there are transfers
    int running = 0;
    // Does whatever work is ready without waiting; OnBody and OnHeader run inside this call.
    curl->multi_perform(t.multi, &running);

    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(t.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(t.active.begin(), t.active.end(),
                               [&](const auto& state) { return state->easy == message->easy_handle; });
        if (it == t.active.end()) continue;
        // A copy, as End erases the list entry that the iterator points to.
        std::shared_ptr<State> state = *it;
        long status = 0;
        curl->easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &status);
        // The curl code is read before End runs, since the message is no longer valid once its
        // handle is removed.
        End(state, OutcomeOf(message->data.result, status, state->overCap));
    }

    // The stall and the deadline, whichever came first.
    const auto now = SteadyClock::now();
    // Walks a copy because End erases from the active list.
    for (const std::shared_ptr<State>& state : std::vector(t.active)) {
        // With a stall limit of 10 s, a deadline of 30 s and the last byte at 25 s, the stall
        // would fall at 35 s, so the request ends at 30 s as Deadline. A tie also counts as
        // Deadline.
        const auto stallAt = state->lastByte + std::chrono::milliseconds(state->options.stallTimeoutMs);
        const auto deadlineAt = state->started + std::chrono::milliseconds(state->options.deadlineMs);
        if (now < std::min(stallAt, deadlineAt)) continue;
        End(state,
            {WebResult::ConnectionError, deadlineAt <= stallAt ? WebFailure::Deadline : WebFailure::StallTimeout});
    }
}

int WebRequest::InFlightCount() {
    return static_cast<int>(T().active.size());
}

} // namespace engine
