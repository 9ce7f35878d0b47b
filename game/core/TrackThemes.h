#pragma once
// Each track's look: the backdrop behind it, the light on it and the colours of its walls and
// funnels. Five looks in turn, so five tracks in a row never share one.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace CorvaneSDKSlim {

struct TrackTheme {
    const char* name;
    engine::Color top, low; // the backdrop's gradient
    engine::Color sky;      // the sky light on lit surfaces
    engine::Color wall, funnel;
};

inline constexpr int k_TrackThemeCount = 5;
// Track 1 takes the first look, track 6 the first again.
const TrackTheme& ThemeOfTrack(int trackNumber);
const std::array<TrackTheme, k_TrackThemeCount>& TrackThemes();

// Puts the look of `trackNumber` on a level: its cameras' backdrop and the wall and funnel materials
// of its pieces (materials shared by every level, so the active level sets them).
void ApplyTrackTheme(engine::GameObject& level, int trackNumber);

} // namespace CorvaneSDKSlim
