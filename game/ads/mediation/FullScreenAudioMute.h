#pragma once
// Silences the game while a full-screen ad plays: mutes every playing, unmuted audio source of the
// scene and remembers them; unmuting gives sound back only to those, if they still exist, so a
// source the player had muted before the ad stays muted.
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class Scene;
} // namespace engine

namespace CorvaneSDKSlim {

class FullScreenAudioMute {
public:
    void MuteAll(engine::Scene& i_Scene);
    void UnmuteAll();

private:
    std::vector<engine::Ref<engine::AudioSource>> m_Muted;
};

} // namespace CorvaneSDKSlim
