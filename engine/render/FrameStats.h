#pragma once
// What the last rendered frame cost: GL draw calls, triangles, state changes, and the host's timings.
namespace engine {

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    // Set-ups between draws: a program with its blend, depth and cull state, or another texture.
    int stateChanges = 0;
    double frameMs = 0;    // game frame plus rendering, CPU wall time
    double intervalMs = 0; // time since the previous frame started (pacing included)
};

} // namespace engine
