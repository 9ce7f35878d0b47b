/*
 * Decodes the built-in base64 creative in Start and plays it from Update once the player has
 * prepared it.
 */
#include "game/ads/dummy/VideoAdPlayerChunks.h"

#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/dummy/VideoAdPlay.h"

VideoAdPlayerChunks::VideoAdPlayerChunks() : base64video(EmbeddedVideoAdBase64()) {}

void VideoAdPlayerChunks::Start() {
    if (!VideoPlayer)
        VideoPlayer = gameObject().GetComponentInChildren<engine::VideoPlayer>(true);
    CorvaneSDKSlim::GiveBase64Video(VideoPlayer.Get(), base64video, "embedded video ad");
}

void VideoAdPlayerChunks::Update() {
    engine::VideoPlayer* player = VideoPlayer.Get();
    // Unlike PlayWhenPrepared, this starts the player without activating a child object first.
    if (player && !player->IsPlaying() && !player->IsFailed() && player->IsPrepared())
        player->Play();
}
