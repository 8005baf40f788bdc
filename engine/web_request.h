// engine/web_request.h
// HTTP GET on libcurl's multi interface, stepped on the frame loop (the Input phase hook calls
// PollAll), so a reply completes between frames without threads of our own. Certificates are
// checked; http and https only. A request that cannot connect in time, receives nothing for the
// stall time, is not done by its deadline or whose decoded body passes its cap ends as a
// connection error; failure() says which. The address is never logged (it may carry a key), nor
// is curl's error text: the log shows the result, the cause and the host. The WebRequest owns the
// transfer: destroying it, Abort, or cancelling the token it is awaited with stops it. Main thread
// only.
//   WebRequest request = WebRequest::Get(url, {.deadlineMs = 10000});
//   co_await request.Finished(token);                // inside a Task
//   if (request.result() == WebResult::Success) Use(request.text());
//   else Log::Error("no data: " + request.Describe()); // "HTTP 403", "time-out: ..."
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/cancellation.h"
#include "engine/task.h"

namespace engine {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// Why a request did not succeed.
enum class WebFailure {
    None,             // in progress, or a success
    ConnectionFailed, // refused, unknown host, TLS trouble, or the connection broke
    ConnectTimeout,   // no connection within connectTimeoutMs
    StallTimeout,     // nothing received for stallTimeoutMs
    Deadline,         // not done within deadlineMs
    BodyTooLarge,     // the decoded body passed maxBodyBytes; it is dropped
    HttpStatus,       // the server answered 400 or above
    BodyCutShort,     // the body did not arrive whole or could not be decoded
    Aborted,          // Abort, dropping the request, or its awaiting token cancelled
};

std::string_view ToString(WebResult result);
std::string_view ToString(WebFailure failure);

struct WebRequestOptions {
    int connectTimeoutMs = 30000;          // to resolve the host and connect, TLS included
    int stallTimeoutMs = 60000;            // with no byte received, counted from the start or the last byte
    int deadlineMs = 30000;                // the whole request, so a trickle cannot hold it for ever
    size_t maxBodyBytes = size_t{8} << 20; // decoded bytes, so a small compressed bomb counts in full
};

class WebRequest {
public:
    // Starts at once. Characters that may not stand in an address (spaces, non-ASCII, "<>{}|\^`)
    // are percent-encoded; everything else is sent as given.
    static WebRequest Get(const std::string& url, WebRequestOptions options = {});
    // Percent-encodes all but the unreserved characters (A-Z a-z 0-9 - . _ ~), so the text stays
    // one path segment or one query value whatever it holds ("a/b?c" gives "a%2Fb%3Fc").
    static std::string EscapeComponent(std::string_view text);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    bool IsDone() const;
    WebResult result() const;
    // The HTTP status, 0 when no reply came.
    long responseCode() const;
    WebFailure failure() const;
    // The outcome for a log line, without the address: "HTTP 200", "HTTP 403", "time-out: nothing
    // received for 60 s", "the body passed the 8 MiB cap", "aborted".
    std::string Describe() const;
    // The body as far as it arrived (also on a protocol or data-processing error); empty after
    // the cap was passed.
    const std::string& text() const;

    // Awaitable: resumes in the first task pass after the request ended. Cancelling the token
    // aborts the transfer at once (nothing of it arrives later) and the wait throws
    // OperationCanceled.
    detail::WaitAwaiter Finished(CancellationToken token = {}) const;

    // Ends the transfer now, as a connection error. Nothing when it has ended.
    void Abort();

    // Steps every transfer once; the frame hook calls it, tests may call it directly.
    static void PollAll();
    static int InFlightCount();

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

} // namespace engine
