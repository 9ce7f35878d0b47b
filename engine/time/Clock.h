#pragma once
// The frame clock. In virtual mode (headless runs and tests) every frame advances exactly
// 1 / target frame rate of unscaled time, so a run is the same on every machine; in real mode the
// frame delta is measured on the steady clock.
//
// Physics and the physics-step callbacks advance in fixed steps of scaled time: a frame runs as
// many steps as its scaled delta accumulates (zero or more), so a time scale of 2 runs twice as
// many steps per real second.
#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockMode { Virtual, Real };

// Waits, delayed calls and tweens that have run their time to within this end on that frame: sums of
// 1/60 s never land exactly on a round number of seconds, and a wait of 0.5 s must end on frame 30.
inline constexpr double kTimeEpsilon = 1e-7;

class Clock {
public:
    explicit Clock(ClockMode mode = ClockMode::Virtual);

    ClockMode Mode() const { return m_mode; }

    // Starts a frame: measures (or fakes) the frame delta and updates the totals.
    void BeginFrame();
    // True while another fixed step fits into the accumulated scaled time; consumes it and makes
    // the fixed-step view of time current until EndFixedStep.
    bool BeginFixedStep();
    void EndFixedStep();

    // Scaled frame delta; inside a fixed step this is the fixed step.
    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_inFixedStep ? FixedUnscaledDeltaTime() : m_unscaledDeltaTime; }
    // Scaled time since start; inside a fixed step this is the time of that step.
    float Time() const { return static_cast<float>(m_inFixedStep ? m_fixedTime : m_time); }
    double TimeAsDouble() const { return m_inFixedStep ? m_fixedTime : m_time; }
    float UnscaledTime() const { return static_cast<float>(m_unscaledTime); }
    double UnscaledTimeAsDouble() const { return m_unscaledTime; }
    // Real seconds since the clock was made; virtual seconds in virtual mode.
    float RealtimeSinceStartup() const;

    float TimeScale() const { return m_timeScale; }
    void TimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }

    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    void FixedDeltaTime(float step) { m_fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
    // The real time one fixed step stands for at the current time scale (the fixed step itself
    // when the game is paused by a scale of 0).
    float FixedUnscaledDeltaTime() const {
        return m_timeScale > 0 ? m_fixedDeltaTime / m_timeScale : m_fixedDeltaTime;
    }

    // Longest unscaled frame delta the clock accepts; a longer hitch is cut to this, so a stall
    // never makes physics catch up with a burst of steps.
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    void MaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }

    int TargetFrameRate() const { return m_targetFrameRate; }
    void TargetFrameRate(int fps) { m_targetFrameRate = fps; }

    std::int64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }

private:
    using SteadyClock = std::chrono::steady_clock;

    ClockMode m_mode;
    SteadyClock::time_point m_start;
    SteadyClock::time_point m_lastFrame;
    bool m_started = false;

    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    int m_targetFrameRate = 60;

    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_fixedTime = 0;
    double m_fixedAccumulator = 0;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

} // namespace engine
