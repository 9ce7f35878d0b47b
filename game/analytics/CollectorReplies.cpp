/*
 * Turns the collector's raw HTTP replies into plain decision structs, one for the init call and
 * one for an event batch, and works out how long to wait when a reply names a delay. Both readers
 * start from a cautious default (not ok, or RetryLater) and change it only when the reply matches
 * a known case, so an unexpected reply never asks for events to be deleted. JSON is checked by
 * type before a value is taken from it. Nothing is remembered between calls; the only outside
 * input is the system clock, read in RetryAfterOf.
 */
#include "game/analytics/CollectorReplies.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace CorvaneSDKSlim {
namespace {

// The collector's own range for timestamps: 10 or 11 digits.
bool PlausibleUnixSeconds(std::int64_t ts) {
    // A local clock near 0 falls below this range, and a time in milliseconds such as
    // 1'700'000'000'000 falls above it.
    return ts >= 1'000'000'000 && ts <= 99'999'999'999;
}

// The first part of a reply body for a log line, with control characters shown as '?'.
std::string Excerpt(std::string_view body) {
    constexpr std::size_t kMax = 200;
    std::string out(body.substr(0, kMax));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    // Tests the body and not the copy, because the copy is never longer than kMax.
    if (body.size() > kMax)
        out += "...";
    return out;
}

} // namespace

bool IsPlausibleClockOffset(std::int64_t offsetSeconds) {
    return offsetSeconds >= -kMaxClockOffsetSeconds && offsetSeconds <= kMaxClockOffsetSeconds;
}

InitAnswer ReadInitAnswer(std::string_view body, std::int64_t localUnixSeconds) {
    InitAnswer a;
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object and fails the next check just as a valid array or number does.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        a.why = "the reply is not a JSON object";
        return a;
    }
    // A missing "enabled" keeps the default of true. One of the wrong type fails the whole reply,
    // so callers have to look at ok before the other fields.
    if (const auto it = json.find("enabled"); it != json.end()) {
        if (!it->is_boolean()) {
            a.why = fmt::format("\"enabled\" is {}, not true or false", it->type_name());
            return a;
        }
        a.enabled = it->get<bool>();
    }
    if (const auto it = json.find("server_ts"); it != json.end()) {
        if (!it->is_number_integer()) {
            a.why = fmt::format("\"server_ts\" is {}, not a whole number", it->type_name());
            return a;
        }
        // Both sides are bounded before the difference is taken, so no value can overflow it.
        std::optional<std::int64_t> ts;
        // The parser stores a non-negative integer as unsigned and a negative one as signed. The
        // unsigned value is compared before the cast, so one above the int64 range leaves ts empty
        // instead of wrapping to a negative number.
        if (!it->is_number_unsigned())
            ts = it->get<std::int64_t>();
        else if (it->get<std::uint64_t>() <= 99'999'999'999ULL)
            ts = static_cast<std::int64_t>(it->get<std::uint64_t>());
        // With a local clock of 1'700'000'000, a server_ts of 1'700'000'120 gives an offset of
        // 120. A value refused here does not fail the reply: ok still becomes true and only
        // clockNote tells of it.
        if (ts && PlausibleUnixSeconds(*ts) && PlausibleUnixSeconds(localUnixSeconds) &&
            IsPlausibleClockOffset(*ts - localUnixSeconds))
            a.offsetSeconds = *ts - localUnixSeconds;
        if (!a.offsetSeconds)
            a.clockNote = fmt::format("server_ts {} is out of range; the clock stays as it was", it->dump());
    }
    a.ok = true;
    return a;
}

std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::int64_t nowUnixSeconds) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    if (value.empty())
        return std::nullopt;
    // "120" gives 120 s and "7200" is cut to 3600 s, while "120 s" is refused because the number
    // must reach the end of the value. "-5" does not start with a digit, so it is tried as a date
    // and refused there.
    if (value.front() >= '0' && value.front() <= '9') {
        std::uint64_t seconds = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (end != value.data() + value.size())
            return std::nullopt;
        // For a number too large for 64 bits, from_chars still moves end past the last digit, so
        // it passes the check above and is capped here, not refused.
        if (ec == std::errc::result_out_of_range ||
            seconds > static_cast<std::uint64_t>(kMaxRetryAfter.count()))
            return kMaxRetryAfter;
        if (ec != std::errc())
            return std::nullopt;
        return std::chrono::seconds(seconds);
    }
    // The HTTP date form: "Wed, 21 Oct 2015 07:28:00 GMT".
    const std::string text(value.substr(0, 64));
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0')
        return std::nullopt;
    // timegm reads the fields as UTC; mktime would shift them by the local time zone. A date 30 s
    // ahead gives 30 s, and one already past gives zero, not a negative wait.
    const std::int64_t at = timegm(&tm);
    if (at <= nowUnixSeconds)
        return std::chrono::seconds(0);
    return std::min(std::chrono::seconds(at - nowUnixSeconds), kMaxRetryAfter);
}

std::optional<std::chrono::seconds> RetryAfterOf(const engine::HttpResponse& reply) {
    if (reply.error != engine::HttpError::None || (reply.status != 429 && reply.status != 503))
        return std::nullopt;
    return ParseRetryAfter(reply.Header("retry-after"), static_cast<std::int64_t>(std::time(nullptr)));
}

EventsAnswer ReadEventsAnswer(const engine::HttpResponse& reply, std::size_t events, std::size_t bodyBytes,
                              std::size_t maxBodyBytes) {
    EventsAnswer a;
    if (reply.error != engine::HttpError::None || reply.status == 0) {
        a.why = reply.Describe();
        return a;
    }
    const long status = reply.status;
    if (status == 200) {
        a.verdict = BatchVerdict::Accepted;
        a.why = "HTTP 200, accepted";
        return a;
    }
    if (status == 401) {
        a.verdict = BatchVerdict::KeysWrong;
        a.why = "HTTP 401, the game key or secret key is wrong";
        return a;
    }
    if (status == 400) {
        // The collector describes refused events in a JSON array. Anything else (an error page of a
        // proxy, an empty body) does not say the events are invalid, so they are kept.
        const auto body = nlohmann::json::parse(reply.body, nullptr, false);
        // The array is not searched for which events failed. A batch of several is split until an
        // event stands alone, and only then can a 400 lead to Rejected.
        if (body.is_array() && !body.empty()) {
            a.verdict = events > 1 ? BatchVerdict::Split : BatchVerdict::Rejected;
            a.why = fmt::format("HTTP 400, {}: {}",
                                events > 1 ? "splitting to find the refused events" : "refused as invalid",
                                Excerpt(reply.body));
            return a;
        }
        a.why =
            fmt::format("HTTP 400 without the collector's list of refused events: {}", Excerpt(reply.body));
        return a;
    }
    // An event is given up for its size only when it is alone and over maxBodyBytes. A 413 for one
    // event of 900 bytes under a limit of 1000 keeps the RetryLater default.
    if (status == 413) {
        if (events > 1) {
            a.verdict = BatchVerdict::Split;
            a.why = "HTTP 413, splitting";
        } else if (bodyBytes > maxBodyBytes) {
            a.verdict = BatchVerdict::Rejected;
            a.why = fmt::format("HTTP 413 for one event of {} bytes, over the collector's limit", bodyBytes);
        } else {
            a.why =
                fmt::format("HTTP 413 for one event of {} bytes, within the collector's limit", bodyBytes);
        }
        return a;
    }
    if (status == 429 || status == 503) {
        // Stays empty when the header is unusable; the verdict is RetryLater either way, and the
        // length of the wait is then the caller's choice.
        a.retryAfter = RetryAfterOf(reply);
        a.why = a.retryAfter ? fmt::format("HTTP {}, retry after {} s", status, a.retryAfter->count())
                             : fmt::format("HTTP {}", status);
        return a;
    }
    a.why = fmt::format("HTTP {}: {}", status, Excerpt(reply.body));
    return a;
}

} // namespace CorvaneSDKSlim
