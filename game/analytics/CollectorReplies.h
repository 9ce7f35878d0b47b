#pragma once
// How the GameAnalytics client reads the collector's answers: the init reply and the events
// reply, each turned into one decision. Every field is type-checked; a reply that is not what the
// collector documents is a failed request (logged, retried later), never an exception and never a
// reason to drop events. Pure functions of the reply, so the fuzz targets and tests run them
// without a network.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"

namespace CorvaneSDKSlim {

// The largest clock correction taken from a collector (ten years either way). A server_ts beyond
// it, or outside the collector's own 10–11 digit range, leaves the clock as it was.
inline constexpr std::int64_t kMaxClockOffsetSeconds = 10LL * 366 * 24 * 3600;
// The longest Retry-After honoured; a longer one waits this long.
inline constexpr std::chrono::seconds kMaxRetryAfter{3600};

struct InitAnswer {
    // The reply was what the collector documents; otherwise `why` says what was wrong.
    bool ok = false;
    std::string why;
    bool enabled = true;
    // server_ts minus the local clock, when the reply carried a usable server_ts.
    std::optional<std::int64_t> offsetSeconds;
    // Said when server_ts was there but out of range (the clock stays as it was).
    std::string clockNote;
};

// Reads the body of a 200 init reply; `localUnixSeconds` is the local clock at the reply.
InitAnswer ReadInitAnswer(std::string_view body, std::int64_t localUnixSeconds);

// What to do with a batch after the collector's answer to it.
enum class BatchVerdict {
    Accepted,  // delete it
    Rejected,  // the collector refused this single event as invalid: drop and count it
    Split,     // send it again in smaller batches
    KeysWrong, // stop sending for this run, keep everything
    RetryLater // keep it and wait (`retryAfter` when the collector named the wait)
};

struct EventsAnswer {
    BatchVerdict verdict = BatchVerdict::RetryLater;
    std::optional<std::chrono::seconds> retryAfter;
    // A short account for the flush report and the log.
    std::string why;
};

// `events` is the number of events in the batch, `bodyBytes` the JSON size before compression
// and `maxBodyBytes` the collector's limit.
EventsAnswer ReadEventsAnswer(const engine::HttpResponse& reply, std::size_t events, std::size_t bodyBytes,
                              std::size_t maxBodyBytes);

// A Retry-After value: whole seconds, or an HTTP date relative to `nowUnixSeconds`. Nothing when
// it is neither; bounded to [0, kMaxRetryAfter].
std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::int64_t nowUnixSeconds);

// The Retry-After of a 429 or 503 reply, when it names a usable wait.
std::optional<std::chrono::seconds> RetryAfterOf(const engine::HttpResponse& reply);

// Whether a clock offset read back from the outbox is one this client would have stored.
bool IsPlausibleClockOffset(std::int64_t offsetSeconds);

} // namespace CorvaneSDKSlim
