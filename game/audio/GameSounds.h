#pragma once
// The game's sound effects and music, played on the sound manager's sources as things happen: an
// earning tick (one of a few pitches in turn, at most one per k_TickGap), a knock when a ball meets a
// platform (quieter, also spaced), a purchase, a merge, the track completed, reward coins landing,
// and the music loop from the start. The player's switches mute the sources, not these calls.
#include <array>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

namespace CorvaneSDKSlim {

struct GameSoundClips {
    using Clip = std::shared_ptr<const engine::AudioClip>;
    std::array<Clip, 4> ticks;
    Clip hit, purchase, merge, complete, reward, music;
};

class GameSounds : public engine::Component {
    BT_COMPONENT(GameSounds)
public:
    static constexpr float k_TickGap = 0.07f;
    static constexpr float k_HitGap = 0.05f;
    static constexpr float k_LandGap = 0.06f;
    static constexpr float k_MusicVolume = 0.45f;

    GameSoundClips Clips;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEarn(float i_Amount);
    void OnHit();
    void OnMerge();
    void OnPurchase();
    void OnLevelCompleted();
    void OnRewardLanded(bool i_Last);
    // Plays when `gap` seconds (real time) have passed since the last play through `last`.
    void Spaced(const GameSoundClips::Clip& clip, float volume, float gap, double& last);

    size_t m_NextTick = 0;
    double m_LastTick = -1, m_LastHit = -1, m_LastLand = -1;
};

} // namespace CorvaneSDKSlim
