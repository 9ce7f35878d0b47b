#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

Clock::Clock(ClockMode mode) : m_mode(mode), m_start(SteadyClock::now()), m_lastFrame(m_start) {}

void Clock::BeginFrame() {
    double raw;
    if (m_mode == ClockMode::Virtual) {
        raw = 1.0 / (m_targetFrameRate > 0 ? m_targetFrameRate : 60);
    } else {
        const auto now = SteadyClock::now();
        raw = m_started ? std::chrono::duration<double>(now - m_lastFrame).count() : 0.0;
        m_lastFrame = now;
    }
    // The very first frame has no predecessor: it starts the clock at zero.
    if (!m_started) {
        m_started = true;
        if (m_mode == ClockMode::Real)
            raw = 0;
    }
    raw = std::min(raw, static_cast<double>(m_maximumDeltaTime));
    m_unscaledDeltaTime = static_cast<float>(raw);
    m_deltaTime = static_cast<float>(raw * m_timeScale);
    m_unscaledTime += raw;
    m_time += raw * m_timeScale;
    m_fixedAccumulator += raw * m_timeScale;
    ++m_frameCount;
}

bool Clock::BeginFixedStep() {
    // A tolerance of a millionth of a step keeps 0.02 s steps at 50 fps from drifting a step late.
    const double step = m_fixedDeltaTime;
    if (m_fixedAccumulator + step * 1e-6 < step)
        return false;
    m_fixedAccumulator -= step;
    if (m_fixedAccumulator < 0)
        m_fixedAccumulator = 0;
    m_fixedTime += step;
    m_inFixedStep = true;
    return true;
}

void Clock::EndFixedStep() {
    m_inFixedStep = false;
}

float Clock::RealtimeSinceStartup() const {
    if (m_mode == ClockMode::Virtual)
        return static_cast<float>(m_unscaledTime);
    return std::chrono::duration<float>(SteadyClock::now() - m_start).count();
}

} // namespace engine
