/*
 * Listens on a loopback port, then takes each connection in turn on a worker thread: read the
 * request's head, send the canned reply, close. The test and the worker share the stop flag and
 * the connection counter, both atomic; the answer, the listener and the port are set before the
 * thread starts and stay unchanged until it has been joined. closedPort serves the opposite case,
 * an address where no server answers.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the online check's tests: one thread,
// one connection at a time, and an answer chosen by the test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

class HttpServer {
public:
    enum class Answer { Ok, ServerError, Silent, BigBody, RedirectToFile };

    explicit HttpServer(Answer a = Answer::Ok) : answer_(a) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests never compete for a fixed number;
        // getsockname then reads back which one it was.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket listens and port_ is known.
        thread_ = std::thread([this] { serve(); });
    }
    ~HttpServer() {
        // The flag goes up before the join, or the worker would never leave its loop, and the
        // listener is closed only after it, so the worker never polls a closed descriptor.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::string url(const std::string& path = "/generate_204") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    /// Connections accepted so far.
    int connections() const { return connections_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // Waiting in steps of 20 ms lets the loop see stop_ even when no client ever connects;
            // a plain accept would block the destructor's join.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            ++connections_;
            readRequest(c);
            respond(c);
            ::close(c);
        }
    }
    void readRequest(int c) {
        std::string got;
        char buf[1024];
        // Stops at the blank line that ends the headers. The search runs over everything received,
        // as the mark may be split between two reads.
        while (got.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            got.append(buf, static_cast<std::size_t>(n));
        }
    }
    void respond(int c) {
        std::string reply;
        switch (answer_) {
        case Answer::Ok: reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"; break;
        case Answer::ServerError: reply = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"; break;
        case Answer::RedirectToFile:
            reply = "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            break;
        case Answer::BigBody: {
            const std::string body(1 << 20, 'x');
            reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            break;
        }
        case Answer::Silent:
            // Holds the connection open and says nothing until the test ends or the client leaves.
            while (!stop_) {
                pollfd p{c, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    char b;
                    if (::recv(c, &b, 1, 0) <= 0) return;
                }
            }
            return;
        }
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may take only part of the reply, as with the 1,048,576 bytes of BigBody, so the
            // loop goes on from sent. MSG_NOSIGNAL turns a client that has left into an error
            // return instead of a signal that would end the test process.
            const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

/// A port on 127.0.0.1 that nothing listens on (bound, then closed).
inline int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}
