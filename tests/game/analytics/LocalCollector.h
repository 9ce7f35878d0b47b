#pragma once
// An analytics collector in the test's own process, on 127.0.0.1: it answers the init and events
// calls of the GameAnalytics API, checks each request's signature (HMAC-SHA256 with the secret key
// over the gzip bytes sent, which it rebuilds by compressing the body again: the server library
// has already unpacked it) and keeps the events of every batch it accepted. Tests script the
// status of the next events replies.
#include <deque>
#include <functional>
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
            res.set_content(
                m_initBody.empty()
                    ? nlohmann::json{{"enabled", m_enabled}, {"server_ts", now + kClockAhead}}.dump()
                    : m_initBody,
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
            Reply reply;
            if (!m_script.empty()) {
                reply = m_script.front();
                m_script.pop_front();
            } else if (m_refuse) {
                // A validating collector: the batch fails when any event does, and the reply lists those.
                nlohmann::json refused = nlohmann::json::array();
                for (const auto& e : body)
                    if (m_refuse(e))
                        refused.push_back({{"errors", {{{"error_type", "invalid"}}}}, {"event", e}});
                if (!refused.empty())
                    reply = {400, refused.dump(), ""};
            }
            res.status = reply.status;
            if (reply.status == 200)
                for (const auto& e : body)
                    m_accepted.push_back(e);
            else
                for (const auto& e : body)
                    m_refused.push_back(e);
            if (!reply.retryAfter.empty())
                res.set_header("Retry-After", reply.retryAfter);
            res.set_content(!reply.body.empty()   ? reply.body
                            : reply.status == 400 ? R"([{"event":"invalid"}])"
                                                  : "{}",
                            "application/json");
        });
        m_server.Start();
    }

    std::string Url() const { return m_server.Url(); }
    struct Reply {
        int status = 200;
        std::string body;       // empty: the collector's usual body for the status
        std::string retryAfter; // the Retry-After header, when not empty
    };
    // The statuses of the next events replies, in order; 200 after them.
    void Script(std::initializer_list<int> statuses) {
        const std::lock_guard lock(m_mutex);
        m_script.clear();
        for (const int status : statuses)
            m_script.push_back({status, "", ""});
    }
    // The next events replies in full; after them the collector answers as usual.
    void Script(std::vector<Reply> replies) {
        const std::lock_guard lock(m_mutex);
        m_script.assign(replies.begin(), replies.end());
    }
    // Every events reply from now on.
    void Always(Reply reply) {
        const std::lock_guard lock(m_mutex);
        m_script.assign(100000, reply);
    }
    // What the init call answers instead of its usual body.
    void InitBody(std::string body) {
        const std::lock_guard lock(m_mutex);
        m_initBody = std::move(body);
    }
    // Events this collector refuses as invalid (a 400 listing them, for the whole batch).
    void Refuse(std::function<bool(const nlohmann::json&)> invalid) {
        const std::lock_guard lock(m_mutex);
        m_refuse = std::move(invalid);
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
    std::deque<Reply> m_script;
    std::string m_initBody;
    std::function<bool(const nlohmann::json&)> m_refuse;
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
