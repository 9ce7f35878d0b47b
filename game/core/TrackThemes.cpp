/*
 * Holds a fixed table of looks and puts one onto the scene. ThemeOfTrack wraps a track number into
 * the table, and ApplyTrackTheme writes that look to the camera backdrops and to materials picked
 * by name. Nothing is restored afterwards, so a look stays until something overwrites it.
 */
#include "game/core/TrackThemes.h"

#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace CorvaneSDKSlim {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x34477A gives 52, 71 and 122, each
// divided by 255.
constexpr engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Row order is the order of the turns; the colours follow TrackTheme's fields: top, low, sky,
// wall, funnel.
constexpr std::array<TrackTheme, k_TrackThemeCount> k_Themes{{
    {"Dusk", Hex(0x34477A), Hex(0x0D1226), Hex(0xA9B9FF), Hex(0x4F5F94), Hex(0x6D7FBD)},
    {"Lagoon", Hex(0x1C6E78), Hex(0x061F24), Hex(0x9FF0E2), Hex(0x2F7F7A), Hex(0x4FA89C)},
    {"Ember", Hex(0x763644), Hex(0x1E0A10), Hex(0xFFC7A6), Hex(0x8E4D4A), Hex(0xB8705A)},
    {"Grove", Hex(0x3F6231), Hex(0x0F1A0B), Hex(0xD8F2A6), Hex(0x5E7E43), Hex(0x86A55B)},
    {"Violet", Hex(0x553476), Hex(0x150B22), Hex(0xE2C9FF), Hex(0x6F5394), Hex(0x9476BE)},
}};

} // namespace

const std::array<TrackTheme, k_TrackThemeCount>& TrackThemes() {
    return k_Themes;
}

const TrackTheme& ThemeOfTrack(int trackNumber) {
    // Track 7 gives index 1; the added count keeps track 0 in range, at index 4.
    const int i = ((trackNumber - 1) % k_TrackThemeCount + k_TrackThemeCount) % k_TrackThemeCount;
    return k_Themes[static_cast<size_t>(i)];
}

void ApplyTrackTheme(engine::GameObject& level, int trackNumber) {
    const TrackTheme& theme = ThemeOfTrack(trackNumber);
    // The level's camera may have been moved out of the level by the camera rig: every camera
    // of the scene takes the look.
    std::vector<engine::Camera*> cameras;
    level.GetScene().FindObjectsOfType(cameras, true);
    for (engine::Camera* camera : cameras) {
        // Changes a copy of the current backdrop, so settings not named here keep their values.
        engine::Camera::Backdrop b = camera->GetBackdrop();
        b.enabled = true;
        b.background = theme.top;
        b.low = theme.low;
        b.skyLight = theme.sky;
        camera->SetBackdrop(b);
    }
    std::vector<engine::MeshRenderer*> renderers;
    // Inactive pieces are included because the level manager calls this before activating the
    // level.
    level.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) {
        const auto& material = r->SharedMaterial();
        if (!material)
            continue;
        const std::string_view name = material->Name();
        if (name == "Track wall")
            material->BaseColor(theme.wall);
        else if (name == "Track funnel")
            material->BaseColor(theme.funnel);
    }
}

} // namespace CorvaneSDKSlim
