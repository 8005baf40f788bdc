/*
 * Drives web requests against servers on the loopback interface and checks how each one ends: its
 * result, its cause, its text and its timing. A request starts with Get and advances only when
 * polled; the plain tests poll through PollUntilDone, while the frame tests leave that to the
 * runtime's Step and await the request in a task. The count of requests in flight is shared by the
 * whole process, so tests check that it returns to zero. Addresses carry a recognisable key, and
 * captured logs are searched for it.
 */
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "tests/engine/hostile_peers.h"
#include "tests/engine/loopback_http_server.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/task.h"
#include "engine/web_request.h"
#include "tests/engine/runtime_fixture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Goes into the query of the test addresses as a distinctive text, so that one search of the log
// finds a leak.
constexpr const char* Secret = "SECRET-KEY-4711";

// A loopback server with one route for each way a reply can go.
class LoopbackServer {
public:
    // The routes capture this object and run on the server's side while a test thread may call
    // Release. Since the server is the last member, the mutex, the condition and the flag are
    // already constructed when the first route can run.
    LoopbackServer()
        : _server([this](httplib::Server& routes) {
              routes.Get("/values", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content(R"({"values": [["a", "b"], ["c"]]})", "application/json");
              });
              // The client is given this path with a raw space. Only a request that encodes it
              // properly arrives here, and the text of the reply proves that it did.
              routes.Get("/Level Data", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content("spaced", "text/plain");
              });
              routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
                  response.status = 404;
                  response.set_content("not here", "text/plain");
              });
              routes.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
                  response.status = 500;
                  response.set_content("oops", "text/plain");
              });
              routes.Get("/short", [](const httplib::Request&, httplib::Response& response) {
                  // Promises 1000 bytes, sends 10, then drops the connection.
                  response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                      // These are the 10 bytes that arrive. Returning false makes httplib give up
                      // on the rest, but the status line has already gone out, so the client sees
                      // code 200 with a body that is too short.
                      sink.write("{\"values\":", 10);
                      return false;
                  });
              });
              routes.Get("/kilobyte", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content(std::string(1024, 'k'), "application/octet-stream");
              });
              routes.Get("/late", [this](const httplib::Request&, httplib::Response& response) {
                  std::unique_lock lock(_mutex);
                  // The predicate covers a release that came before the wait began. The limit lets
                  // the handler finish even if nobody releases it.
                  _release.wait_for(lock, 10s, [this] { return _released; });
                  response.set_content("late", "text/plain");
              });
              HostileRoutes(routes);
          }) {}
    ~LoopbackServer() { Release(); } // a held reply first, or stopping would wait for it

    // Lets "/late" answer.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            // The flag is never set back: once released, later requests for the held route are
            // answered at once, and a second Release, such as the destructor's, changes nothing.
            _released = true;
        }
        _release.notify_all();
    }

    std::string Url(const std::string& path) const { return _server.Base() + path + "?key=" + Secret; }

private:
    std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
    LoopbackHttpServer _server; // last: it stops before the state its routes read
};

// The same form of address as Url, for peers that are not a LoopbackServer, such as a closed or
// silent port.
std::string WithKey(const std::string& base, const std::string& path) {
    return base + path + "?key=" + Secret;
}

// Polls as the frame hook would until the request ends; the bound only keeps a hang from
// stalling the suite. Returns the seconds from the request's start.
double PollUntilDone(const WebRequest& request, Clock::time_point started, std::chrono::milliseconds bound = 10s) {
    // The loop also ends when the bound is reached, with the request still running, so a caller
    // must check the request's state and not take a return for completion.
    while (!request.IsDone() && Clock::now() - started < bound) {
        WebRequest::PollAll();
        // Gives the server time to answer instead of spinning. It adds only a few milliseconds to
        // the measured time, little against the 200 ms limits tested below.
        std::this_thread::sleep_for(2ms);
    }
    return std::chrono::duration<double>(Clock::now() - started).count();
}

// The key must stay out of the log, and so must the path, which can tell as much as the query. The
// capture has to exist before the first request, or its opening lines would go unchecked.
void ExpectNoSecretOrPathLogged(const LogCapture& log) {
    for (const LogLine& line : log.lines) {
        EXPECT_EQ(line.text.find(Secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("/values"), std::string::npos) << line.text;
    }
}

TEST(WebRequestTest, EachReplyEndsInItsKindAndTheKeyIsNeverLogged) {
    LoopbackServer server;
    struct Case {
        // The result is the broad kind and the failure is the exact cause: a refused connection
        // and an oversized body are both ConnectionError and differ only in the failure.
        std::string url;
        WebRequestOptions options;
        WebResult result;
        WebFailure failure;
        // Zero when no reply came at all. A failure after the headers keeps the code that was
        // received, so 200 alone does not mean success.
        long code;
        const char* body;     // nullptr: not checked
        const char* describe; // a part of Describe()
    };
    // The body tells the failures apart too. A reply cut short keeps the bytes that arrived, while
    // one that passes the cap leaves no text, so a caller can't mistake the first part for the
    // whole. An HTTP error keeps its body, as with the 404.
    const Case Cases[] = {
        {server.Url("/values"),
         {},
         WebResult::Success,
         WebFailure::None,
         200,
         R"({"values": [["a", "b"], ["c"]]})",
         "HTTP 200"},
        {server.Url("/Level Data"), {}, WebResult::Success, WebFailure::None, 200, "spaced", "HTTP 200"},
        {server.Url("/missing"), {}, WebResult::ProtocolError, WebFailure::HttpStatus, 404, "not here", "HTTP 404"},
        {server.Url("/broken"), {}, WebResult::ProtocolError, WebFailure::HttpStatus, 500, nullptr, "HTTP 500"},
        {server.Url("/short"),
         {},
         WebResult::DataProcessingError,
         WebFailure::BodyCutShort,
         200,
         "{\"values\":",
         "cut short"},
        {WithKey("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), "/values"),
         {},
         WebResult::ConnectionError,
         WebFailure::ConnectionFailed,
         0,
         "",
         "could not connect"},
        // The cap counts what arrives: exactly the cap is a body, one byte more is not.
        {server.Url("/kilobyte"),
         {.maxBodyBytes = 1024},
         WebResult::Success,
         WebFailure::None,
         200,
         nullptr,
         "HTTP 200"},
        {server.Url("/kilobyte"),
         {.maxBodyBytes = 1023},
         WebResult::ConnectionError,
         WebFailure::BodyTooLarge,
         200,
         "",
         "the body passed the 1023 bytes cap"},
        {server.Url("/endless"),
         {.maxBodyBytes = size_t{1} << 20},
         WebResult::ConnectionError,
         WebFailure::BodyTooLarge,
         200,
         "",
         "the body passed the 1 MiB cap"},
        // 16 KiB on the wire, 16 MiB decoded: the default cap of 8 MiB stops it.
        {server.Url("/bomb"),
         {},
         WebResult::ConnectionError,
         WebFailure::BodyTooLarge,
         200,
         "",
         "the body passed the 8 MiB cap"},
    };
    LogCapture log;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.url + " " + c.describe);
        auto started = Clock::now();
        WebRequest request = WebRequest::Get(c.url, c.options);
        // Even an address that is refused at once must not end inside Get; a caller can rely on
        // the result changing only after a poll.
        EXPECT_EQ(request.result(), WebResult::InProgress);
        PollUntilDone(request, started);
        // Stops here if the bound ran out, since the checks below would only report a request that
        // is still running.
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.result(), c.result) << ToString(request.result());
        EXPECT_EQ(request.failure(), c.failure) << ToString(request.failure());
        EXPECT_EQ(request.responseCode(), c.code);
        if (c.body) {
            EXPECT_EQ(request.text(), c.body);
        }
        EXPECT_NE(request.Describe().find(c.describe), std::string::npos) << request.Describe();
        EXPECT_TRUE(log.Contains(ToString(c.result)));
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0);
    ExpectNoSecretOrPathLogged(log);
}

// Each time-out on its own, with the other limits far above it: one limit can never pass for
// another, so each case ends at its own setting, never before it, and well before the others.
TEST(WebRequestTest, EachTimeOutEndsTheRequestAtItsOwnSetting) {
    LoopbackServer server;
    // Accepts the connection and then says nothing, so the connect limit is already met and only
    // the stall or the deadline can end the request.
    SilentLoopbackPort silent;
    // Never completes the connection, so the request stays in the phase that the connect limit
    // covers.
    UnansweredLoopbackPort unanswered;
    // The gap between the two makes the cause visible in the timing: a request ended by a short
    // limit takes about 0.2 s, one ended by a long limit about 3 s.
    constexpr int Short = 200, Long = 3000; // milliseconds
    struct Case {
        const char* name;
        std::string url;
        WebRequestOptions options;
        WebFailure failure;
        const char* describe;
    };
    // In the last case bytes keep arriving, so neither the connect nor the stall limit has a
    // reason to fire; only the limit on the whole transfer can stop a peer that is slow but never
    // silent.
    const Case Cases[] = {
        {"no SYN answered",
         WithKey(unanswered.Base(), "/values"),
         {.connectTimeoutMs = Short, .stallTimeoutMs = Long, .deadlineMs = Long},
         WebFailure::ConnectTimeout,
         "time-out: no connection within 0.2 s"},
        {"connected, no reply",
         WithKey(silent.Base(), "/values"),
         {.connectTimeoutMs = Long, .stallTimeoutMs = Short, .deadlineMs = Long},
         WebFailure::StallTimeout,
         "time-out: nothing received for 0.2 s"},
        {"a byte every 50 ms",
         server.Url("/trickle"),
         {.connectTimeoutMs = Long, .stallTimeoutMs = Long, .deadlineMs = Short},
         WebFailure::Deadline,
         "time-out: not done within 0.2 s"},
    };
    LogCapture log;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // Taken before Get, so the measured time is never shorter than the request's own. That
        // lets the lower bound below be exact, with no tolerance.
        auto started = Clock::now();
        WebRequest request = WebRequest::Get(c.url, c.options);
        double seconds = PollUntilDone(request, started);
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.result(), WebResult::ConnectionError);
        EXPECT_EQ(request.failure(), c.failure) << ToString(request.failure());
        EXPECT_EQ(request.Describe(), c.describe);
        EXPECT_GE(seconds, Short / 1000.0);
        // The upper bound is 3 s times 0.8, or 2.4 s: roomy enough for a loaded machine, yet
        // clearly before a long limit could have ended the request.
        EXPECT_LT(seconds, Long / 1000.0 * 0.8) << "ended by another limit";
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0);
    ExpectNoSecretOrPathLogged(log);
}

// The route holds its reply, so the transfer can't finish by itself and the count can fall only
// because its owner was destroyed.
TEST(WebRequestTest, DroppingARequestInFlightEndsItsTransfer) {
    LoopbackServer server;
    {
        WebRequest request = WebRequest::Get(server.Url("/late"));
        WebRequest::PollAll();
        EXPECT_EQ(WebRequest::InFlightCount(), 1);
        // Moving hands the transfer over without starting or ending one. At the end of the scope
        // both objects are destroyed, and the one moved from must not end anything a second time.
        WebRequest moved = std::move(request);
        EXPECT_EQ(WebRequest::InFlightCount(), 1);
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0);
}

// A malformed address is reported like any other failed connection, through the result after
// polling, so callers need no separate path for it.
TEST(WebRequestTest, ARequestWithAnUnreadableAddressIsAConnectionError) {
    WebRequest request = WebRequest::Get("not even a scheme");
    PollUntilDone(request, Clock::now());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_EQ(request.failure(), WebFailure::ConnectionFailed);
}

// libcurl and the TLS stack it brings are megabytes that a game which never refreshes its tables
// must not hold, so the library comes with the first request, not with the program. The check
// runs in a fresh process of this program, where no earlier test has made a request.
TEST(WebRequestTest, LibcurlIsLoadedByTheFirstRequestNotAtStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the program anew for the child instead of only forking, so
    // libraries loaded by earlier tests are not inherited. RTLD_NOLOAD asks whether the library is
    // resident without loading it, so the check can't cause what it looks for. Exit code 1 means
    // loaded too early, 2 means not loaded by the request, 0 is a pass.
    EXPECT_EXIT(
        {
            auto loaded = [] { return dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
            if (loaded()) {
                std::fprintf(stderr, "libcurl is loaded before any request\n");
                std::exit(1);
            }
            {
                WebRequest request = WebRequest::Get("http://127.0.0.1:1/");
                if (!loaded()) {
                    // The request is never polled, so creating it has to be enough to load the
                    // library. The message goes to stderr, which the test framework shows when the
                    // child ends with the wrong code.
                    std::fprintf(stderr, "a request ran without libcurl loaded\n");
                    std::exit(2);
                }
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// These tests never call PollAll themselves: any progress of a transfer comes from the runtime's
// Step.
class WebRequestFrameTest : public RuntimeFixture {};

// The frame loop steps transfers by itself, and a task resumes once its request has ended.
TEST_F(WebRequestFrameTest, ATaskAwaitingARequestResumesOnTheFrameLoop) {
    LoopbackServer server;
    std::string body;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine, so it must
    // be a named variable that lives as long as the task. The same holds for the locals it refers
    // to, which are declared before the task and so destroyed after it.
    auto fetch = [&]() -> Task<> {
        WebRequest request = WebRequest::Get(server.Url("/values"));
        co_await request.Finished();
        body = request.text();
    };
    Task<> task = fetch();
    auto start = Clock::now();
    while (!task.IsCompleted() && Clock::now() - start < 5s) {
        Step();
        // Frames here take almost no time, so the pause leaves the server room to reply before the
        // 5 s limit.
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(task.IsCompleted());
    std::optional<JsonNode> root = JsonNode::Parse(body);
    ASSERT_TRUE(root);
    // Row 1, column 0 of the reply is "c", which shows that the complete body had arrived when the
    // task resumed.
    EXPECT_EQ((*root)["values"][1][0].Text(), "c");
}

// A cancelled wait stops the transfer at once: a reply that comes afterwards reaches nobody.
TEST_F(WebRequestFrameTest, CancellingTheAwaitingTokenAbortsTheTransfer) {
    LoopbackServer server;
    CancellationTokenSource source;
    bool cancelled = false, resumed = false;
    WebFailure failure = WebFailure::None;
    auto fetch = [&]() -> Task<> {
        WebRequest request = WebRequest::Get(server.Url("/late"));
        try {
            co_await request.Finished(source.Token());
            resumed = true;
        } catch (const OperationCanceled&) {
            cancelled = true;
        }
        // The request is local to the coroutine, so its state has to be copied out before the
        // coroutine ends. This line runs after a normal end and after a cancellation alike.
        failure = request.failure();
    };
    Task<> task = fetch();
    // Lets the transfer get under way. The server holds its reply, so it is still in flight when
    // the token is cancelled.
    Step(3);
    ASSERT_EQ(WebRequest::InFlightCount(), 1);

    source.Cancel();
    EXPECT_EQ(WebRequest::InFlightCount(), 0) << "aborted when cancelled, not at the next poll";
    // Only now may the server answer, so a reply can come only after the abort. Clearing the log
    // drops the lines of the request itself; the three frames after that must add none.
    server.Release();
    log.Clear();
    Step(3);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(failure, WebFailure::Aborted);
    // The message reads the first line only when the check fails, and then there is one, so an
    // empty log is never indexed.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

} // namespace
} // namespace engine::test
