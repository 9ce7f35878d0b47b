/*
 * Sends haptic requests to the installed back end or, while there is none, to a recorder created
 * on first use, and keeps that recorder's history bounded. The back end pointer is shared by the
 * whole process and not owned, so a back end has to be uninstalled before it is destroyed.
 */
#include "engine/device/Haptics.h"

namespace engine {
namespace {

HapticsBackend* g_hapticsBackend = nullptr;

} // namespace

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "Selection";
    case HapticKind::Success:
        return "Success";
    case HapticKind::Warning:
        return "Warning";
    case HapticKind::Failure:
        return "Failure";
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    case HapticKind::RigidImpact:
        return "RigidImpact";
    case HapticKind::SoftImpact:
        return "SoftImpact";
    case HapticKind::None:
        return "None";
    }
    // Reached only by a number outside the enum, since each enumerator returns above.
    return "Unknown";
}

void HapticsRecorder::Play(const HapticRequest& request) {
    ++m_count;
    if (m_requests.capacity() < 2 * kLimit)
        m_requests.reserve(2 * kLimit);
    // At 2048 entries the oldest 1024 go before the new one is added. That leaves 1025, so
    // Requests() still finds its full 1024.
    if (m_requests.size() == 2 * kLimit)
        m_requests.erase(m_requests.begin(), m_requests.begin() + static_cast<std::ptrdiff_t>(kLimit));
    m_requests.push_back(request);
}

void HapticsRecorder::Clear() {
    m_requests.clear();
    m_count = 0;
}

void Haptics::Use(HapticsBackend* backend) {
    g_hapticsBackend = backend;
}

HapticsBackend& Haptics::Backend() {
    return g_hapticsBackend ? *g_hapticsBackend : StandIn();
}

HapticsRecorder& Haptics::StandIn() {
    static HapticsRecorder recorder;
    return recorder;
}

} // namespace engine
