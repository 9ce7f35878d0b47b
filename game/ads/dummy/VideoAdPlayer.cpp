/*
 * Downloads a video ad as base64 text and plays it, spread over the component's life: Start sends
 * the request, OnDownloaded passes the reply's body through the file route, and Update polls until
 * the player can start. Each early exit leaves the player without a source from here, so Update
 * then has nothing new to start.
 */
#include "game/ads/dummy/VideoAdPlayer.h"

#include "engine/core/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/dummy/VideoAdPlay.h"

namespace CorvaneSDKSlim {

void VideoAdPlayer::Start() {
    if (!VideoPlayer)
        VideoPlayer = gameObject().GetComponentInChildren<engine::VideoPlayer>(true);
    if (VideoAdUrlBase64.empty()) {
        engine::log::Warn("{}: VideoAdPlayer has no VideoAdUrlBase64 to download", gameObject().Name());
        return;
    }
    engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Instance();
    if (!dispatcher)
        return;
    m_Http = std::make_unique<engine::HttpClient>(*dispatcher);
    engine::HttpRequest request = engine::HttpRequest::Get(VideoAdUrlBase64);
    request.maxBodyBytes = k_MaxTextBytes;
    // The handler holds a bare this, which is why OnDestroy shuts the client down.
    m_Http->Send(std::move(request), [this](const engine::HttpResponse& r) { OnDownloaded(r); });
}

void VideoAdPlayer::OnDownloaded(const engine::HttpResponse& response) {
    // One shortened address serves both the log lines and the player's source name.
    const std::string source = engine::RedactedUrl(VideoAdUrlBase64);
    if (!response.Ok()) {
        engine::log::Warn("video ad '{}': download failed: {}", source, response.Describe());
        return;
    }
    GiveBase64VideoThroughFile(VideoPlayer.Get(), response.body, source, PersistentDataFolder(m_DataFolder),
                               k_AdName);
}

void VideoAdPlayer::Update() {
    if (PlayWhenReady)
        PlayWhenPrepared(VideoPlayer.Get(), gameObject());
}

void VideoAdPlayer::OnDestroy() {
    // m_Http is null when Start returned before creating it, for example with an empty address.
    if (m_Http)
        m_Http->Shutdown();
}

} // namespace CorvaneSDKSlim
