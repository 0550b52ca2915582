#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace engine {

// A socket that listens on 127.0.0.1 and never accepts: a connection opens
// and no answer ever comes.
class SilentListener {
public:
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        listen(fd_, 16);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A loopback port that nobody listens on: bound once, then released.
    static int UnusedPort() {
        int port = 0;
        {
            SilentListener probe;
            port = probe.port_;
        }
        return port;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace engine
