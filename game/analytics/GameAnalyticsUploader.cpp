/*
 * Drains the GameAnalytics queue in the outbox: a pass makes sure the init call has been answered,
 * then reads the oldest events, posts them and lets the answer decide whether they are deleted,
 * split or kept. SendNow is one whole pass and holds m_passMutex throughout; Run repeats it on the
 * sending thread and turns its report into the next wait. m_mutex guards the waking and retry
 * state, so Wake and RetryDelay need not wait for a request under way. What init learned, the stop
 * after refused keys and the count of refusals last as long as the object, not just one pass.
 */
#include "game/analytics/GameAnalyticsUploader.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Gzip.h"
#include "engine/net/Hmac.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/CollectorReplies.h"

namespace CorvaneSDKSlim {
namespace {

// The collector accepts 10 or 11 digit timestamps.
bool PlausibleClientTs(std::int64_t ts) {
    return ts >= 1'000'000'000 && ts <= 99'999'999'999;
}

} // namespace

std::chrono::milliseconds NextRetryDelay(std::chrono::milliseconds last,
                                         const GameAnalyticsUploader::Options& options) {
    // Zero means the last pass did not fail. With the default options the delays run 2 s, 4 s, 8 s
    // and so on to 256 s, then stay at 300 s.
    if (last.count() <= 0)
        return std::min(options.retryFirst, options.retryMax);
    return std::min(last * 2, options.retryMax);
}

GameAnalyticsUploader::GameAnalyticsUploader(GameAnalyticsEndpoint endpoint, AnalyticsOutbox& outbox,
                                             Options options, UnixMsClock now)
    : m_endpoint(std::move(endpoint)), m_outbox(outbox), m_options(options), m_now(std::move(now)) {
    // Post appends "/v2/" itself, so trailing slashes would double up in the path.
    while (!m_endpoint.url.empty() && m_endpoint.url.back() == '/')
        m_endpoint.url.pop_back();
    if (const auto cached = m_outbox.Meta(kOffsetKey)) {
        std::int64_t offset = 0;
        const auto [end, ec] = std::from_chars(cached->data(), cached->data() + cached->size(), offset);
        // The whole text must be one number: for "12x" the parse ends before the x, the value is
        // ignored and the offset stays 0 until init supplies one.
        if (ec == std::errc() && end == cached->data() + cached->size() && IsPlausibleClockOffset(offset))
            m_offset = offset;
    }
}

GameAnalyticsUploader::~GameAnalyticsUploader() {
    // Joins the thread before the members it uses go away; destroying a joinable std::thread would
    // also end the process.
    Stop();
}

void GameAnalyticsUploader::Start() {
    if (m_thread.joinable())
        return;
    // Cleared before the thread starts, so that the uploader can be started again after a Stop.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void GameAnalyticsUploader::Stop() {
    {
        // The flag is atomic, yet it is set under the mutex: otherwise it could change between
        // Run's check and its going to sleep, and the notification would be missed.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void GameAnalyticsUploader::Wake() {
    {
        const std::lock_guard lock(m_mutex);
        // The flag outlives the notification, so a wake asked for during a pass makes Run start
        // another one as soon as that pass is over.
        m_wakeAsked = true;
    }
    m_wake.notify_all();
}

std::chrono::milliseconds GameAnalyticsUploader::RetryDelay() const {
    const std::lock_guard lock(m_mutex);
    return m_retryDelay;
}

std::optional<bool> GameAnalyticsUploader::Enabled() const {
    // Takes the pass mutex, so a call made during a pass waits for it to end, its requests
    // included.
    const std::lock_guard lock(m_passMutex);
    return m_enabled;
}

void GameAnalyticsUploader::Run() {
    while (!m_stop) {
        const UploadReport report = SendNow();
        std::chrono::milliseconds wait = m_options.period;
        {
            const std::lock_guard lock(m_mutex);
            if (report.retryLater && !report.stopped) {
                // The collector's wait also becomes the base for the next doubling: with a delay
                // of 4 s and a Retry-After of 60 s this waits 60 s, and one more failure without a
                // Retry-After waits 120 s.
                m_retryDelay = NextRetryDelay(m_retryDelay, m_options);
                // Never sooner than the collector asked.
                if (report.retryAfter)
                    m_retryDelay = std::max<std::chrono::milliseconds>(m_retryDelay, *report.retryAfter);
                wait = m_retryDelay;
            } else {
                m_retryDelay = std::chrono::milliseconds(0);
            }
        }
        // Counted after the retry delay is stored, so whoever sees the new count can already read
        // the delay that belongs to it.
        ++m_passes;
        std::unique_lock lock(m_mutex);
        // A stopped sender only waits for the end of the run.
        m_wake.wait_for(lock, report.stopped ? std::chrono::hours(24 * 365) : wait,
                        [this, &report] { return m_stop || (m_wakeAsked && !report.stopped); });
        m_wakeAsked = false;
    }
}

engine::HttpResponse GameAnalyticsUploader::Post(const std::string& path, const std::string& json) const {
    std::string gzip = engine::GzipCompress(json);
    // Signed before the compressed bytes are moved into the request, since the string cannot be
    // relied on afterwards.
    const std::string signature = engine::HmacSha256Base64(m_endpoint.secretKey, gzip);
    engine::HttpRequest request = engine::HttpRequest::PostRaw(
        m_endpoint.url + "/v2/" + m_endpoint.gameKey + path, std::move(gzip), "application/json", "gzip");
    request.headers.emplace_back("Authorization", signature);
    request.timeoutMs = m_options.timeoutMs;
    // The stop flag goes along so that Stop can cut a request short.
    return engine::PerformBlocking(request, &m_stop);
}

std::int64_t GameAnalyticsUploader::ClientTs(std::int64_t createdMs) const {
    // For example, 1700000000500 ms with an offset of -30 s gives 1699999970. If the offset pushes
    // the result out of the accepted range, the local seconds are used unchanged.
    const std::int64_t local = createdMs / 1000;
    const std::int64_t adjusted = local + m_offset;
    return PlausibleClientTs(adjusted) ? adjusted : local;
}

// Returns true only when this pass may send events. A well-formed answer is remembered in
// m_enabled, so later passes make no init request; every failure leaves it empty, so the next pass
// that gets here asks again.
bool GameAnalyticsUploader::EnsureInit(UploadReport& report) {
    if (m_enabled) {
        report.stopped = report.disabled = !*m_enabled;
        return *m_enabled;
    }
    const auto body = m_outbox.Meta(GameAnalyticsClient::kInitBodyKey);
    if (!body) {
        report.lines.push_back("init: no session has started yet");
        report.retryLater = true;
        return false;
    }
    const engine::HttpResponse reply = Post("/init", *body);
    // A 401 counts as refused keys only when the request itself completed without an error;
    // otherwise it falls through to the ordinary retry below.
    if (reply.status == 401 && reply.error == engine::HttpError::None) {
        report.lines.push_back("init: HTTP 401, the game key or secret key is wrong; sending stopped");
        engine::log::Error("GameAnalytics: the collector refused the keys (HTTP 401); events stay queued");
        report.retryLater = report.stopped = m_stopped = true;
        return false;
    }
    if (reply.status != 200 || reply.error != engine::HttpError::None) {
        report.lines.push_back("init: " + reply.Describe() + "; will retry");
        report.retryLater = true;
        report.retryAfter = RetryAfterOf(reply);
        return false;
    }
    const InitAnswer answer = ReadInitAnswer(reply.body, m_now() / 1000);
    if (!answer.ok) {
        report.lines.push_back("init: HTTP 200 with a malformed reply (" + answer.why + "); will retry");
        engine::log::Warn("GameAnalytics: the collector's init reply is malformed ({}); will retry",
                          answer.why);
        report.retryLater = true;
        return false;
    }
    if (answer.offsetSeconds) {
        m_offset = *answer.offsetSeconds;
        // Stored so that the constructor of the next uploader starts with this offset before any
        // init answer.
        m_outbox.Meta(kOffsetKey, std::to_string(m_offset));
    } else if (!answer.clockNote.empty()) {
        engine::log::Warn("GameAnalytics: {}", answer.clockNote);
    }
    m_enabled = answer.enabled;
    report.lines.push_back(
        fmt::format("init: HTTP 200, enabled {}, clock offset {} s", answer.enabled, m_offset));
    if (!answer.enabled) {
        engine::log::Warn("GameAnalytics: the collector has this game disabled; nothing is sent this run");
        // retryLater stays false here, while stopped makes Run wait without further passes. Later
        // calls of SendNow end at the remembered m_enabled.
        report.stopped = report.disabled = true;
    }
    return answer.enabled;
}

UploadReport GameAnalyticsUploader::SendNow() {
    // Held for the whole pass, including the calls of OnStep, so a step handler must not call
    // SendNow or Enabled on this object.
    const std::lock_guard pass(m_passMutex);
    UploadReport report;
    if (m_stopped) {
        report.stopped = report.retryLater = true;
        return report;
    }
    // Events the file refused while they were made go in first, so they are sent in their order.
    m_outbox.RetryPending();
    if (!EnsureInit(report))
        return report;
    std::size_t batchSize = m_options.batchSize;
    // The largest batch worth trying this pass: below any size the collector found too large.
    std::size_t ceiling = m_options.batchSize;
    // Ends when the queue is empty, a stop is asked for, or an answer says to keep the events.
    // Each round reads the queue afresh, so deleted events give way to the next ones and a split
    // simply reads fewer of the same.
    while (!m_stop) {
        const std::vector<OutboxEvent> batch = m_outbox.Oldest(GameAnalyticsClient::kService, batchSize);
        if (batch.empty())
            break;
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        std::vector<std::int64_t> seqs;
        std::vector<std::int64_t> unreadable;
        for (const OutboxEvent& e : batch) {
            auto event = nlohmann::ordered_json::parse(e.body, nullptr, false);
            // Parsing without exceptions yields a discarded value for bad JSON, which is not an
            // object either, so this one test catches both broken text and other JSON kinds.
            if (!event.is_object()) {
                unreadable.push_back(e.seq);
                continue;
            }
            event["client_ts"] = ClientTs(e.createdMs);
            // The outbox row keeps the id; the collector's schema has no such field.
            event.erase("event_uuid");
            events.push_back(std::move(event));
            seqs.push_back(e.seq);
        }
        if (!unreadable.empty()) {
            engine::log::Warn("GameAnalytics: dropped {} queued event(s) that are not JSON objects",
                              unreadable.size());
            m_outbox.AddToCounter(AnalyticsOutbox::RejectedCounter(GameAnalyticsClient::kService),
                                  static_cast<std::int64_t>(unreadable.size()));
            // Deleted at once, because the next read of the oldest events would return them again.
            m_outbox.Delete(unreadable);
            report.rejected += unreadable.size();
        }
        if (seqs.empty())
            continue;
        const std::string json = events.dump();
        // A lone event is posted whatever its size, since it cannot be split further; the answer's
        // reader gets the size and the limit to judge it by.
        if (json.size() > m_options.maxBodyBytes && seqs.size() > 1) {
            ceiling = seqs.size() - 1;
            batchSize = std::max<std::size_t>(1, seqs.size() / 2);
            continue;
        }
        const engine::HttpResponse reply = Post("/events", json);
        // The count passed is that of the events really sent, which is smaller than the batch read
        // when some were unreadable.
        EventsAnswer answer = ReadEventsAnswer(reply, seqs.size(), json.size(), m_options.maxBodyBytes);
        // With a limit of 5, the first five refusals in a row are dropped and the sixth is kept.
        // Only an accepted batch resets the count, so it carries over from pass to pass.
        if (answer.verdict == BatchVerdict::Rejected && m_rejectedInARow >= kMaxRejectedInARow) {
            answer.verdict = BatchVerdict::RetryLater;
            answer.why += fmt::format("; the collector has refused {} events in a row and accepted none, so "
                                      "this one is kept",
                                      m_rejectedInARow);
        }
        if (answer.verdict != BatchVerdict::RetryLater && reply.error == engine::HttpError::None && OnStep)
            OnStep(Step::BatchAnswered);
        // Once the batch that held a refused event is through, batches grow again, so one bad event
        // does not send the rest of the queue one request at a time.
        if (answer.verdict == BatchVerdict::Accepted || answer.verdict == BatchVerdict::Rejected)
            batchSize = std::min(ceiling, batchSize * 2);
        if (answer.verdict == BatchVerdict::Accepted) {
            m_outbox.Delete(seqs);
            m_rejectedInARow = 0;
            report.accepted += seqs.size();
            report.lines.push_back(fmt::format("{} event(s): {}", seqs.size(), answer.why));
        } else if (answer.verdict == BatchVerdict::Rejected) {
            m_outbox.Delete(seqs);
            ++m_rejectedInARow;
            m_outbox.AddToCounter(AnalyticsOutbox::RejectedCounter(GameAnalyticsClient::kService),
                                  static_cast<std::int64_t>(seqs.size()));
            report.rejected += seqs.size();
            report.lines.push_back(fmt::format("{} event(s): {}; dropped", seqs.size(), answer.why));
            engine::log::Warn("GameAnalytics: the collector rejected {} event(s): {}", seqs.size(),
                              answer.why);
        } else if (answer.verdict == BatchVerdict::Split) {
            // Only a size refusal lowers the ceiling; a refused event says nothing about size. If
            // 60 events draw a 413, the ceiling becomes 59 and the next batch 30; once that is
            // accepted, the next may hold 59.
            if (reply.status == 413)
                ceiling = std::max<std::size_t>(1, seqs.size() - 1);
            // Suppose the third of 8 events is refused: 8 and 4 split, events 1-2 pass, 3-6 and
            // 3-4 split, 3 is dropped alone, then 4-5 and 6-8 pass.
            batchSize = std::max<std::size_t>(1, seqs.size() / 2);
            report.lines.push_back(fmt::format("{} event(s): {}", seqs.size(), answer.why));
            continue;
        } else if (answer.verdict == BatchVerdict::KeysWrong) {
            report.lines.push_back(answer.why + "; kept, sending stopped");
            engine::log::Error(
                "GameAnalytics: the collector refused the keys (HTTP 401); events stay queued");
            report.retryLater = report.stopped = m_stopped = true;
            break;
        } else {
            report.lines.push_back(fmt::format("{} event(s): {}; kept, will retry", seqs.size(), answer.why));
            report.retryLater = true;
            report.retryAfter = answer.retryAfter;
            break;
        }
        // Reached only after an accepted or rejected batch; the other verdicts have left the round
        // by now.
        if (OnStep)
            OnStep(Step::BatchDeleted);
    }
    return report;
}

} // namespace CorvaneSDKSlim
