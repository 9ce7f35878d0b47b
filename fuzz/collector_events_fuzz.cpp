// The collector's answer to a batch on any bytes: the first byte picks the status, the next the
// batch size, then a Retry-After value up to the first newline, then the body. Every answer is one
// verdict; only a lone event is ever dropped, and a named wait stays within its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/analytics/CollectorReplies.h"

namespace {
constexpr long kStatuses[] = {0, 200, 400, 401, 403, 404, 413, 429, 500, 502, 503, 504};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace CorvaneSDKSlim;
    if (size < 2)
        return 0;
    engine::HttpResponse reply;
    reply.status = kStatuses[data[0] % std::size(kStatuses)];
    if (reply.status == 0)
        reply.error = engine::HttpError::Timeout;
    const std::size_t events = 1 + data[1] % 4;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto newline = rest.find('\n');
    if (newline != std::string_view::npos) {
        reply.headers.emplace_back("retry-after", std::string(rest.substr(0, newline)));
        rest.remove_prefix(newline + 1);
    }
    reply.body = std::string(rest);
    const EventsAnswer a = ReadEventsAnswer(reply, events, reply.body.size(), 1'000'000);
    if (a.verdict == BatchVerdict::Rejected && events != 1)
        std::abort();
    if (a.retryAfter && (a.retryAfter->count() < 0 || *a.retryAfter > kMaxRetryAfter))
        std::abort();
    if (newline != std::string_view::npos)
        if (const auto wait = ParseRetryAfter(reply.headers.front().second, 1'700'000'000);
            wait && (wait->count() < 0 || *wait > kMaxRetryAfter))
            std::abort();
    return 0;
}
