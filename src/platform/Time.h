#pragma once
#include <cstdint>

namespace host {

/// Game clock. Scaled time is unscaled time times the global time scale.
class Time {
public:
    /// Seconds of scaled time this frame (the fixed step inside fixed updates).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since the engine started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// Frames begun since the engine started; the first frame is 1.
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t physicsSteps() const { return physicsSteps_; }
    /// Scaled seconds gathered toward the next fixed step, as the last frame
    /// left them (0 up to the step): with the next frame's time it tells which
    /// frame runs which step.
    double fixedCarry() const { return fixedCarry_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Longest unscaled frame the clock accepts; a longer hitch is cut to this.
    static constexpr float kMaxFrame = 0.333f;

private:
    friend class Engine;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    std::uint64_t frameCount_ = 0;
    std::uint64_t physicsSteps_ = 0;
    double fixedCarry_ = 0;
    int targetFrameRate_ = 60;
    bool inFixedStep_ = false;
};

} // namespace host
