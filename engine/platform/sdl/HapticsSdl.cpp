/*
 * Plays haptic requests as short rumbles on one SDL device chosen when the backend is opened. Open
 * keeps the first game controller with rumble, or failing that the first haptic device that can do
 * it, and hands it over in a Device that owns the handle and the SDL subsystems. Play looks up the
 * strengths and length for the kind and sends them to whichever handle is set.
 */
#include "engine/platform/sdl/HapticsSdl.h"

#include "engine/platform/sdl/SdlApi.h"

namespace engine {
using namespace sdl_api;
namespace {

struct Rumble {
    Uint16 low;  // the heavy, slow motor
    Uint16 high; // the light, fast motor
    Uint32 ms;
};

// Short and light for feedback that repeats often (bounces, taps); longer and stronger for the
// moments that end a level.
Rumble RumbleOf(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return {0, 0x3000, 20};
    case HapticKind::Success:
        return {0x5000, 0x9000, 90};
    case HapticKind::Warning:
        return {0x8000, 0x6000, 110};
    case HapticKind::Failure:
        return {0xC000, 0xA000, 160};
    case HapticKind::LightImpact:
        return {0, 0x4000, 18};
    case HapticKind::MediumImpact:
        return {0x4000, 0x8000, 30};
    case HapticKind::HeavyImpact:
        return {0xC000, 0xFFFF, 45};
    case HapticKind::RigidImpact:
        return {0, 0xFFFF, 12};
    case HapticKind::SoftImpact:
        return {0x6000, 0x2000, 40};
    // None, like a value outside the enum, ends in a rumble of zero length, which Play takes as
    // nothing to do.
    case HapticKind::None:
        break;
    }
    return {0, 0, 0};
}

} // namespace

// Owns one successful start of the two subsystems as well as the open handle, so it may be created
// only after SDL_InitSubSystem succeeds. Handles close first, while their subsystems still run.
struct HapticsSdl::Device {
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
    ~Device() {
        if (controller)
            SDL_GameControllerClose(controller);
        if (haptic)
            SDL_HapticClose(haptic);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    }
};

std::unique_ptr<HapticsSdl> HapticsSdl::Open(std::string& what) {
    if (std::string missing; !Library().Load(missing)) {
        what = "haptics unavailable: " + missing;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        what = std::string("haptics unavailable: ") + SDL_GetError();
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    for (int i = 0; i < SDL_NumJoysticks() && !device->controller; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* gc = SDL_GameControllerOpen(i);
        if (gc && SDL_GameControllerHasRumble(gc)) {
            device->controller = gc;
            what = std::string("haptics on ") + SDL_GameControllerName(gc);
        } else if (gc) {
            SDL_GameControllerClose(gc);
        }
    }
    // Skipped entirely once a controller was found, so at most one of the two handles is ever set.
    for (int i = 0; i < SDL_NumHaptics() && !device->controller && !device->haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // SDL plays simple rumbles on a haptic device only after SDL_HapticRumbleInit, so a device
        // that fails it is closed and the search goes on.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device->haptic = h;
            what = std::string("haptics on ") + SDL_HapticName(i);
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    if (!device->controller && !device->haptic) {
        what = "no device with a rumble motor: haptics are recorded, not felt";
        return nullptr;
    }
    return std::unique_ptr<HapticsSdl>(new HapticsSdl(std::move(device)));
}

HapticsSdl::HapticsSdl(std::unique_ptr<Device> device) : m_device(std::move(device)) {}
// Defaulted here, where Device is complete, because the unique_ptr has to delete it.
HapticsSdl::~HapticsSdl() = default;

void HapticsSdl::Play(const HapticRequest& request) {
    const Rumble r = RumbleOf(request.kind);
    if (r.ms == 0)
        return;
    if (m_device->controller) {
        SDL_GameControllerRumble(m_device->controller, r.low, r.high, r.ms);
    } else if (m_device->haptic) {
        // This call takes a single strength from 0 to 1, so the stronger motor decides: Success
        // has 0x5000 and 0x9000, and 0x9000 / 65535 gives about 0.56.
        const float strength = static_cast<float>(r.low > r.high ? r.low : r.high) / 65535.0f;
        SDL_HapticRumblePlay(m_device->haptic, strength, r.ms);
    }
}

} // namespace engine
