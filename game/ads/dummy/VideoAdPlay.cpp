/*
 * Carries a base64 video from text to playback in two steps: one call decodes it and starts the
 * preparation, and another, made repeatedly, starts the player once that has finished.
 */
#include "game/ads/dummy/VideoAdPlay.h"

#include <memory>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/video/VideoPlayer.h"

namespace CorvaneSDKSlim {

bool GiveBase64Video(engine::VideoPlayer* player, std::string_view base64, const std::string& source) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    std::string error;
    // Decoding comes before the player check, so bad text is logged even when there is no player.
    if (!engine::Base64Decode(base64, *bytes, error)) {
        engine::log::Error("video ad '{}': {}", source, error);
        return false;
    }
    if (!player) {
        engine::log::Error("video ad '{}': no video player to show it on", source);
        return false;
    }
    player->Source(std::move(bytes), source);
    player->Prepare();
    return true;
}

void PlayWhenPrepared(engine::VideoPlayer* player, engine::GameObject& owner) {
    // Meant for every frame: it does nothing until preparation is done, and a failed player is
    // never started.
    if (!player || player->IsPlaying() || player->IsFailed() || !player->IsPrepared())
        return;
    if (owner.transform().ChildCount() > 0)
        owner.transform().GetChild(0)->gameObject().SetActive(true);
    player->Play();
}

} // namespace CorvaneSDKSlim
