#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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

constexpr const char* Secret = "SECRET-KEY-4711";

// A loopback server with one route for each way a reply can go.
class LoopbackServer {
public:
    LoopbackServer()
        : _server([this](httplib::Server& routes) {
              routes.Get("/values", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content(R"({"values": [["a", "b"], ["c"]]})", "application/json");
              });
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
                      sink.write("{\"values\":", 10);
                      return false;
                  });
              });
              routes.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
                  std::unique_lock lock(_mutex);
                  _release.wait_for(lock, 10s, [this] { return _released; });
                  response.set_content("late", "text/plain");
              });
          }) {}
    ~LoopbackServer() {
        // Free a stalled reply first, or stopping would wait for it.
        {
            std::lock_guard lock(_mutex);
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

// Polls as the frame hook would until the request ends or the bound passes.
double PollUntilDone(const WebRequest& request, std::chrono::milliseconds bound) {
    auto start = Clock::now();
    while (!request.IsDone() && Clock::now() - start < bound) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(2ms);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(WebRequestTest, EachReplyEndsInItsKindInTimeAndTheKeyIsNeverLogged) {
    LoopbackServer server;
    struct Case {
        std::string url;
        WebResult result;
        long code;
        const char* body; // nullptr: not checked
        double minSeconds, maxSeconds;
    };
    const Case Cases[] = {
        {server.Url("/values"), WebResult::Success, 200, R"({"values": [["a", "b"], ["c"]]})", 0, 5},
        {server.Url("/Level Data"), WebResult::Success, 200, "spaced", 0, 5}, // a page name with a space
        {server.Url("/missing"), WebResult::ProtocolError, 404, "not here", 0, 5},
        {server.Url("/broken"), WebResult::ProtocolError, 500, nullptr, 0, 5},
        {server.Url("/short"), WebResult::DataProcessingError, 200, "{\"values\":", 0, 5},
        {server.Url("/stall"), WebResult::ConnectionError, 0, nullptr, 0.25, 5}, // stall time-out 0.3 s
        {"http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/values?key=" + Secret,
         WebResult::ConnectionError, 0, nullptr, 0, 5},
    };
    LogCapture log;
    for (size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].url);
        WebRequest request = WebRequest::Get(Cases[i].url, {.connectTimeoutMs = 2000, .stallTimeoutMs = 300});
        EXPECT_EQ(request.result(), WebResult::InProgress);
        double seconds = PollUntilDone(request, 6s);
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.result(), Cases[i].result) << ToString(request.result());
        EXPECT_EQ(request.responseCode(), Cases[i].code);
        if (Cases[i].body) {
            EXPECT_EQ(request.text(), Cases[i].body);
        }
        EXPECT_GE(seconds, Cases[i].minSeconds);
        EXPECT_LE(seconds, Cases[i].maxSeconds);
        EXPECT_TRUE(log.Contains(ToString(Cases[i].result)));
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0);
    for (const LogLine& line : log.lines)
        EXPECT_EQ(line.text.find(Secret), std::string::npos) << line.text;
    for (const LogLine& line : log.lines)
        EXPECT_EQ(line.text.find("/values"), std::string::npos) << line.text;
}

TEST(WebRequestTest, DroppingARequestInFlightEndsItsTransfer) {
    LoopbackServer server;
    {
        WebRequest request = WebRequest::Get(server.Url("/stall"));
        WebRequest::PollAll();
        EXPECT_EQ(WebRequest::InFlightCount(), 1);
        WebRequest moved = std::move(request);
        EXPECT_EQ(WebRequest::InFlightCount(), 1);
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0);
}

TEST(WebRequestTest, ARequestWithAnUnreadableAddressIsAConnectionError) {
    WebRequest request = WebRequest::Get("not even a scheme");
    PollUntilDone(request, 5s);
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
}

class WebRequestFrameTest : public RuntimeFixture {};

// The frame loop steps transfers by itself, and a task resumes once its request has ended.
TEST_F(WebRequestFrameTest, ATaskAwaitingARequestResumesOnTheFrameLoop) {
    LoopbackServer server;
    std::string body;
    auto fetch = [&]() -> Task<> {
        WebRequest request = WebRequest::Get(server.Url("/values"));
        co_await request.Finished();
        body = request.text();
    };
    Task<> task = fetch();
    auto start = Clock::now();
    while (!task.IsCompleted() && Clock::now() - start < 5s) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(task.IsCompleted());
    std::optional<JsonNode> root = JsonNode::Parse(body);
    ASSERT_TRUE(root);
    EXPECT_EQ((*root)["values"][1][0].Text(), "c");
}

} // namespace
} // namespace engine::test
