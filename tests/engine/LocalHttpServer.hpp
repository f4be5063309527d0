// A tiny HTTP/1.0 server for the download tests: it listens on 127.0.0.1 on a port the system
// picks, answers requests one after another on a thread of its own from a table of paths, and
// keeps a connection to a path marked `hang` open without answering until it stops. Nothing
// leaves the machine. pngBytes() makes a picture for it to serve.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <engine/render/ImageFile.hpp>

#include "support/TempFolder.hpp"

namespace testsupport {

// The bytes of a PNG file of width x height opaque red pixels.
inline std::string pngBytes(int width, int height) {
    engine::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {255, 0, 0, 255});
    }
    const TempFolder folder("png");
    const std::filesystem::path file = folder / "picture.png";
    if (!engine::writePng(file, image)) {
        throw std::runtime_error("cannot write the test picture");
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LocalHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        std::string location;    // a Location header, for redirects
        bool sendLength = true;  // else the body ends when the connection closes
        bool hang = false;       // never answer
    };

    explicit LocalHttpServer(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (listener_ >= 0) {
                ::close(listener_);
            }
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~LocalHttpServer() {
        stopping_.store(true);
        thread_.join();
        for (const int connection : held_) {
            ::close(connection);
        }
        ::close(listener_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
    static std::uint16_t closedPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

  private:
    void serve() {
        while (!stopping_.load()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection >= 0) {
                answer(connection);
            }
        }
    }

    void answer(int connection) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) {
                break;
            }
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto found = replies_.find(path);
        const Reply reply = found != replies_.end()
                                ? found->second
                                : Reply{404, "text/plain", "no such file", {}, true, false};
        if (reply.hang) {
            held_.push_back(connection);
            return;
        }
        std::string response = "HTTP/1.0 " + std::to_string(reply.status) + " Reply\r\n" +
                               "Content-Type: " + reply.contentType + "\r\n";
        if (reply.sendLength) {
            response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        }
        if (!reply.location.empty()) {
            response += "Location: " + reply.location + "\r\n";
        }
        response += "Connection: close\r\n\r\n" + reply.body;
        for (std::size_t sent = 0; sent < response.size();) {
            const ssize_t wrote =
                ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(wrote);
        }
        ::close(connection);
    }

    std::map<std::string, Reply> replies_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<int> held_;  // the server thread's until it is joined
    std::thread thread_;
};

}  // namespace testsupport
