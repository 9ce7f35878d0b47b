/*
 * Mutes the sources that are sounding and keeps references to them, so that UnmuteAll can undo
 * exactly that.
 */
#include "game/ads/mediation/FullScreenAudioMute.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"

namespace CorvaneSDKSlim {

void FullScreenAudioMute::MuteAll(engine::Scene& i_Scene) {
    std::vector<engine::AudioSource*> sources;
    i_Scene.FindObjectsOfType(sources, true);
    for (engine::AudioSource* source : sources) {
        // Skipping muted sources also makes a second MuteAll harmless: nothing is listed twice,
        // and one UnmuteAll still restores them all.
        if (!source->IsPlaying() || source->Mute())
            continue;
        source->Mute(true);
        m_Muted.emplace_back(source);
    }
}

void FullScreenAudioMute::UnmuteAll() {
    for (const auto& ref : m_Muted)
        if (engine::AudioSource* source = ref.Get())
            source->Mute(false);
    m_Muted.clear();
}

} // namespace CorvaneSDKSlim
