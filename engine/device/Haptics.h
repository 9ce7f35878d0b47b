#pragma once
// The phone's haptics facility: one request plays one short vibration of a kind. The game asks
// through its haptic manager; what actually vibrates is the installed back end:
//   - HapticsRecorder keeps what was asked (headless runs and tests read it),
//   - the SDL rumble back end (HapticsSdl.h) drives a device that has a rumble motor.
// Until a back end is installed a recorder stands in, so a request never meets a missing facility.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/reflect/EnumNames.h"

namespace engine {

// In the platform's order; the number is what crosses to the platform.
enum class HapticKind : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// The names content files use for the kinds ("None" is not one a file may name).
constexpr auto EnumNames(HapticKind) {
    using enum HapticKind;
    return std::array{EnumName{Selection, "Selection"},     EnumName{Success, "Success"},
                      EnumName{Warning, "Warning"},         EnumName{Failure, "Failure"},
                      EnumName{LightImpact, "LightImpact"}, EnumName{MediumImpact, "MediumImpact"},
                      EnumName{HeavyImpact, "HeavyImpact"}, EnumName{RigidImpact, "RigidImpact"},
                      EnumName{SoftImpact, "SoftImpact"}};
}

std::string_view HapticKindName(HapticKind kind);

struct HapticRequest {
    HapticKind kind = HapticKind::None;
    bool defaultToRegularVibrate = false;
    bool allowVibrationOnLegacyDevices = true;
    friend bool operator==(const HapticRequest&, const HapticRequest&) = default;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Plays one haptic for the default controller; a device without the kind ignores it.
    virtual void Play(const HapticRequest& request) = 0;
};

// Keeps the requests it was given. A long headless run asks for many (one per ball bounce), so only
// the latest kLimit are kept; Count() counts them all. They live in one buffer of twice that, which
// drops its older half when full, so recording allocates nothing after the first request.
class HapticsRecorder final : public HapticsBackend {
public:
    static constexpr std::size_t kLimit = 1024;

    void Play(const HapticRequest& request) override;

    // The latest requests, oldest first; valid until the next Play or Clear.
    std::span<const HapticRequest> Requests() const {
        return std::span(m_requests).last(std::min(m_requests.size(), kLimit));
    }
    std::size_t Count() const { return m_count; }
    void Clear();

private:
    std::vector<HapticRequest> m_requests;
    std::size_t m_count = 0;
};

class Haptics {
public:
    // Installs the back end requests go to (not owned); null goes back to the stand-in recorder.
    static void Use(HapticsBackend* backend);
    static HapticsBackend& Backend();
    static void Play(const HapticRequest& request) { Backend().Play(request); }
    // The recorder that stands in while nothing is installed.
    static HapticsRecorder& StandIn();
};

} // namespace engine
