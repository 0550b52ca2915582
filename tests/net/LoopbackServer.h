#pragma once

// The library was built with these; its types change shape without them.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace engine {

// A real HTTP server on 127.0.0.1 at a free port, serving the routes a test
// gives it on threads of its own until the test ends. Given a certificate
// and its key (PEM files) it serves HTTPS.
class LoopbackServer {
public:
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) { UseManyWorkers(); }
    LoopbackServer(const std::string& certificateFile, const std::string& keyFile)
        : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())), scheme_("https") {
        UseManyWorkers();
    }
    ~LoopbackServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    httplib::Server& routes() { return *server_; }

    // Binds and starts serving; false when no port could be bound.
    bool Start() {
        if (!server_->is_valid()) return false;
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        WidenBacklog();
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    std::string Url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    // The library listens with a backlog of 5: a sixth simultaneous connection
    // waits a second for its SYN to be sent again. Listening again on the same
    // socket widens the backlog.
    void WidenBacklog() const {
        for (int fd = 3; fd < 1024; ++fd) {
            int listening = 0;
            socklen_t flagLength = sizeof listening;
            sockaddr_in address{};
            socklen_t length = sizeof address;
            if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) == 0 && listening &&
                getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET &&
                ntohs(address.sin_port) == port_) {
                listen(fd, 256);
            }
        }
    }

    // Enough workers that many slow answers run side by side.
    void UseManyWorkers() {
        server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = 0;
};

}  // namespace engine
