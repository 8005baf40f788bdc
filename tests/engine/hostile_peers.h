// Loopback peers that misbehave, for the time-outs and caps of web requests. None needs root.
//   SilentLoopbackPort silent;        // connects (the kernel takes the connection), never answers
//   UnansweredLoopbackPort unanswered; // the accept queue is full: a SYN is dropped, connecting hangs
//   HostileRoutes(routes);            // "/endless", "/trickle", "/bomb" on a LoopbackHttpServer
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

namespace detail {

inline int ListenOnLoopback(int backlog, int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port = ntohs(address.sin_port);
    return fd;
}

// Starts a connection without waiting; true when it completed within `wait`.
inline bool ConnectWithin(int fd, int port, std::chrono::milliseconds wait) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
    pollfd waiting{fd, POLLOUT, 0};
    return poll(&waiting, 1, static_cast<int>(wait.count())) == 1;
}

} // namespace detail

// A listener that is never accepted from: the kernel completes the handshake and queues the
// request, so a client is connected and waits for a reply that never comes.
class SilentLoopbackPort {
public:
    SilentLoopbackPort() : _listener(detail::ListenOnLoopback(16, port)) {}
    ~SilentLoopbackPort() { close(_listener); }
    SilentLoopbackPort(const SilentLoopbackPort&) = delete;
    SilentLoopbackPort& operator=(const SilentLoopbackPort&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;

private:
    int _listener;
};

// A listener whose accept queue is filled and never drained: Linux drops the SYN of any further
// connection, so connecting hangs until the client's connect time-out, as with a peer that
// never answers.
class UnansweredLoopbackPort {
public:
    UnansweredLoopbackPort() : _listener(detail::ListenOnLoopback(0, port)) {
        // Fill until a connection no longer completes; that one proves the queue is full.
        for (int i = 0; i < 8; ++i) {
            int filler = socket(AF_INET, SOCK_STREAM, 0);
            _fillers.push_back(filler);
            if (!detail::ConnectWithin(filler, port, std::chrono::milliseconds(200))) return;
        }
        throw std::runtime_error("the loopback accept queue never filled");
    }
    ~UnansweredLoopbackPort() {
        for (int fd : _fillers)
            close(fd);
        close(_listener);
    }
    UnansweredLoopbackPort(const UnansweredLoopbackPort&) = delete;
    UnansweredLoopbackPort& operator=(const UnansweredLoopbackPort&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;

private:
    int _listener;
    std::vector<int> _fillers;
};

// `bytes` zero bytes as a gzip stream: about a thousandth of that on the wire.
inline std::string GzipOfZeros(size_t bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 16, 0);
    std::string out;
    unsigned char buffer[1 << 14];
    size_t left = bytes;
    int flush = Z_NO_FLUSH;
    do {
        size_t part = std::min(left, zeros.size());
        left -= part;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(part);
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// Replies that never end or never stop growing. Each stops on its own once the client has gone
// (a write fails), or after `giveUp` in any case, so a server can always be stopped.
// A chunked body of zeros, 64 KiB a chunk, for ever.
inline void ServeEndless(httplib::Response& response, std::chrono::seconds giveUp = std::chrono::seconds(20)) {
    auto until = std::chrono::steady_clock::now() + giveUp;
    response.set_chunked_content_provider("application/json", [until](size_t, httplib::DataSink& sink) {
        static const std::string chunk(1 << 16, '0');
        return std::chrono::steady_clock::now() < until && sink.write(chunk.data(), chunk.size());
    });
}

// A chunked body of one byte every 50 ms, for ever: never a stall, never done.
inline void ServeTrickle(httplib::Response& response, std::chrono::seconds giveUp = std::chrono::seconds(20)) {
    auto until = std::chrono::steady_clock::now() + giveUp;
    response.set_chunked_content_provider("application/octet-stream", [until](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::chrono::steady_clock::now() < until && sink.write("[", 1);
    });
}

// 16 MiB of zeros sent as about 16 KiB of gzip.
inline void ServeBomb(httplib::Response& response) {
    static const std::string bomb = GzipOfZeros(size_t{16} << 20);
    response.set_header("Content-Encoding", "gzip");
    response.set_content(bomb, "application/octet-stream"); // a type the server leaves uncompressed
}

// The three as routes: "/endless", "/trickle", "/bomb".
inline void HostileRoutes(httplib::Server& routes) {
    routes.Get("/endless", [](const httplib::Request&, httplib::Response& response) { ServeEndless(response); });
    routes.Get("/trickle", [](const httplib::Request&, httplib::Response& response) { ServeTrickle(response); });
    routes.Get("/bomb", [](const httplib::Request&, httplib::Response& response) { ServeBomb(response); });
}

} // namespace engine::test
