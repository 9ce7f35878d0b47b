#pragma once
// The last rendered frame's counts where game code can read them (the QA recorder does). The window
// host stores the renderer's figures after each render when the world has this system; without a
// renderer (headless runs, tests) they stay zero.
#include <string>
#include <utility>

#include "engine/render/FrameStats.h"
#include "engine/scene/World.h"

namespace engine {

class RenderStats final : public WorldSystem {
public:
    const FrameStats& Last() const { return m_last; }
    void Last(const FrameStats& stats) { m_last = stats; }
    // The graphics device and interface in use ("OpenGL 3.3 ... / llvmpipe"); empty without one.
    const std::string& Device() const { return m_device; }
    void Device(std::string device) { m_device = std::move(device); }

    // The world's system, added on first use.
    static RenderStats& Of(World& world) {
        if (auto* s = world.GetSystem<RenderStats>())
            return *s;
        return world.AddSystem<RenderStats>();
    }

private:
    FrameStats m_last;
    std::string m_device;
};

} // namespace engine
