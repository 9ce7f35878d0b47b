#pragma once
// An analytics collector in the test's own process, on 127.0.0.1: it answers the init and events
// calls of the GameAnalytics API, checks each request's signature (HMAC-SHA256 with the secret key
// over the gzip bytes sent, which it rebuilds by compressing the body again: the server library
// has already unpacked it) and keeps the events of every batch it accepted. Tests script the
// status of the next events replies.
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/Gzip.h"
#include "engine/net/Hmac.h"
#include "tests/game/analytics/CollectorKeys.h"
#include "tests/support/LocalHttpServer.h"

namespace bt_test {

class LocalCollector {
public:
    static constexpr const char* kGameKey = kCollectorGameKey;
    static constexpr const char* kSecretKey = kCollectorSecretKey;
    // What the init call answers as server_ts, seconds ahead of the local clock.
    static constexpr std::int64_t kClockAhead = 1000;

    LocalCollector() {
        auto& s = m_server.Server();
        s.Post("/v2/(\\w+)/init", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            if (!Signed(req, res))
                return;
            ++m_inits;
            const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            res.set_content(nlohmann::json{{"enabled", m_enabled}, {"server_ts", now + kClockAhead}}.dump(),
                            "application/json");
        });
        s.Post("/v2/(\\w+)/events", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            if (!Signed(req, res))
                return;
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_array()) {
                res.status = 400;
                res.set_content(R"([{"error":"not a list"}])", "application/json");
                return;
            }
            ++m_batches;
            int status = 200;
            if (!m_script.empty()) {
                status = m_script.front();
                m_script.pop_front();
            }
            res.status = status;
            if (status == 200)
                for (const auto& e : body)
                    m_accepted.push_back(e);
            else
                for (const auto& e : body)
                    m_refused.push_back(e);
            res.set_content(status == 400 ? R"([{"event":"invalid"}])" : "{}", "application/json");
        });
        m_server.Start();
    }

    std::string Url() const { return m_server.Url(); }
    // The statuses of the next events replies, in order; 200 after them.
    void Script(std::initializer_list<int> statuses) {
        const std::lock_guard lock(m_mutex);
        m_script.assign(statuses.begin(), statuses.end());
    }
    void Enabled(bool enabled) {
        const std::lock_guard lock(m_mutex);
        m_enabled = enabled;
    }
    std::vector<nlohmann::json> Accepted() const {
        const std::lock_guard lock(m_mutex);
        return m_accepted;
    }
    std::vector<nlohmann::json> Refused() const {
        const std::lock_guard lock(m_mutex);
        return m_refused;
    }
    int BadSignatures() const {
        const std::lock_guard lock(m_mutex);
        return m_badSignatures;
    }
    int Batches() const {
        const std::lock_guard lock(m_mutex);
        return m_batches;
    }
    int Inits() const {
        const std::lock_guard lock(m_mutex);
        return m_inits;
    }

    // The event ids of the accepted events, in order.
    std::vector<std::string> AcceptedIds() const {
        std::vector<std::string> ids;
        for (const auto& e : Accepted())
            if (e.value("category", "") == "design")
                ids.push_back(e.value("event_id", ""));
        return ids;
    }

private:
    bool Signed(const httplib::Request& req, httplib::Response& res) {
        const bool gzip = req.get_header_value("Content-Encoding") == "gzip";
        const std::string expected = engine::HmacSha256Base64(kSecretKey, engine::GzipCompress(req.body));
        if (!gzip || req.get_header_value("Authorization") != expected) {
            ++m_badSignatures;
            res.status = 401;
            return false;
        }
        return true;
    }

    mutable std::mutex m_mutex;
    std::deque<int> m_script;
    std::vector<nlohmann::json> m_accepted;
    std::vector<nlohmann::json> m_refused;
    int m_badSignatures = 0;
    int m_batches = 0;
    int m_inits = 0;
    bool m_enabled = true;
    // Last, so that it stops before the state its handlers use goes away.
    testing_support::LocalHttpServer m_server;
};

} // namespace bt_test
