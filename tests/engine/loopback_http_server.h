// A test HTTP server on 127.0.0.1 running on its own thread. The routes are set before it
// listens; the constructor returns only once it accepts connections, so a test that ends at
// once can still stop it (stopping a server that has not started listening would hang).
//   LoopbackHttpServer server([](httplib::Server& s) { s.Get("/x", ...); });
//   WebRequest::Get(server.Base() + "/x");
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace engine::test {

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
        _server.set_keep_alive_max_count(1); // no idle connection holds up stopping
        routes(_server);
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        _server.stop();
        _thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    int port = 0;

private:
    httplib::Server _server;
    std::thread _thread;
};

// A loopback port that was free a moment ago and has no listener: connecting is refused at once.
inline int ClosedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

} // namespace engine::test
