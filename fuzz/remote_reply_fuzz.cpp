// The remote configuration service's fetch reply on any bytes (the first byte picks the status),
// applied to the game's remote values on an in-memory save: a result or a reason, never an
// exception, and a failed reply writes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/remoteconfig/FirebaseRemoteConfig.h"
#include "game/remoteconfig/RemoteConfigFetchClient.h"

namespace {
constexpr long kStatuses[] = {200, 200, 200, 304, 400, 403, 429, 500};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    engine::Prefs::DeleteAll();
    CorvaneSDKSlim::FirebaseRemoteConfig values;
    engine::HttpResponse reply;
    reply.status = kStatuses[data[0] % std::size(kStatuses)];
    reply.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto r = CorvaneSDKSlim::ApplyFetchReply(values, reply);
    if (!r.ok && r.error.empty())
        std::abort();
    if (!r.ok)
        for (const auto* v : values.RemoteValues())
            if (v->IsStored())
                std::abort();
    return 0;
}
