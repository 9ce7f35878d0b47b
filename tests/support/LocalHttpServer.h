#pragma once
// Network test helpers: an HTTP server in the test's own process on 127.0.0.1 and an ephemeral
// port, a port that refuses connections, and a frame loop that runs until a condition holds.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

#include "engine/scene/World.h"

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // Loopback requests never go through a proxy the environment may name.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }
    ~LocalHttpServer() {
        Release();
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }

    // Add the handlers first, then Start.
    httplib::Server& Server() { return m_server; }

    // A GET and POST handler at `path` that never answers until Release (or the server's end).
    void Hang(const std::string& path) {
        const auto hold = [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return m_open; });
            res.set_content("late", "text/plain");
        };
        m_server.Get(path, hold);
        m_server.Post(path, hold);
    }
    void Release() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_released.notify_all();
    }

    void Start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int Port() const { return m_port; }
    std::string Url(std::string_view path = "") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
};

// A loopback port that is bound but not listening: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
    }
    ~RefusingPort() { close(m_fd); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Url(std::string_view path = "") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Runs frames on the world's (virtual) clock until `done` holds. The wall-clock bound only keeps a
// broken test from hanging; what a test checks never depends on how long this took.
template <class F>
bool RunFramesUntil(engine::World& world, F done, std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
