// engine/web_request.h
// HTTP GET on libcurl's multi interface, stepped on the frame loop (the Input phase hook calls
// PollAll), so a reply completes between frames without threads of our own. Certificates are
// checked; http and https only. A request that cannot connect in time, or receives nothing for
// the stall time, ends as a connection error. The address is never logged (it may carry a key),
// nor is curl's error text: the log shows the result kind and the host. The WebRequest owns the
// transfer: destroying it (or Abort) before the end stops it. Main thread only.
//   WebRequest request = WebRequest::Get(url);
//   co_await request.Finished();                     // inside a Task
//   if (request.result() == WebResult::Success) Use(request.text());
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/cancellation.h"
#include "engine/task.h"

namespace engine {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

std::string_view ToString(WebResult result);

struct WebRequestOptions {
    int connectTimeoutMs = 30000; // to resolve the host and connect, TLS included
    int stallTimeoutMs = 60000;   // with no byte received, counted from the start or the last byte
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
    // The body as far as it arrived (also on a protocol or data-processing error).
    const std::string& text() const;

    // Awaitable: resumes in the first task pass after the request ended.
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
