/*
 * Opens a loopback listener in the constructor and serves it from a background thread, one
 * connection at a time. The port is known before the constructor returns, so Url can be used at
 * once. Destruction raises the stop flag, shuts the socket down and joins the thread.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// A one-thread HTTP server on 127.0.0.1 for fetch tests: answers every request with `body`, or,
// when stalling, accepts and never answers (until destroyed).
class TestHttpServer {
  public:
    explicit TestHttpServer(std::string body, bool stall = false, int status = 200)
        : body_(std::move(body)), stall_(stall), status_(status) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick a free port; getsockname then reads it back for Url.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        // Set before the shutdown, so a stalled Serve loop also ends and the join can finish.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path = "/remote_config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Requests() const { return requests_; }

  private:
    void Serve() {
        while (!stop_) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            // The request is read once and not parsed, so the path and method don't affect the
            // reply.
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            // Counted before replying, so a client that has its response is already included in
            // Requests.
            ++requests_;
            if (stall_) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ::close(client);
                return;
            }
            std::string reply =
                "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    // Set before the thread starts and not written afterwards, so Serve reads these three without
    // a lock.
    std::string body_;
    bool stall_;
    int status_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
