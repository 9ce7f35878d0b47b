#pragma once
// A video ad that arrives as base64 text from an address (VideoAdUrlBase64): downloaded at the
// first frame, decoded, written to "VideoAd.mp4" in the persistent data folder and played from
// that file on the video player once it is ready (from memory while the save has no folder). A
// failed download leaves the player untouched; a text that is not base64 or bytes that are no
// playable video are logged with the (redacted) address, and the player shows nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class VideoPlayer;
}

namespace CorvaneSDKSlim {

class VideoAdPlayer : public engine::Component {
    BT_COMPONENT(VideoAdPlayer)
public:
    static constexpr const char* k_AdName = "VideoAd.mp4";
    // The largest text taken: a 1 MB video is 1.4 MB of base64.
    static constexpr std::size_t k_MaxTextBytes = 8u << 20;

    // The first video player on or under this object unless set.
    engine::Ref<engine::VideoPlayer> VideoPlayer;
    bool PlayWhenReady = true;
    std::string VideoAdUrlBase64;
    std::string VideoAdUrlMP4;
    // The data folder written to; empty: the save's folder.
    std::filesystem::path m_DataFolder;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The download's reply (what Start's request ends in; tests call it directly too).
    void OnDownloaded(const engine::HttpResponse& response);

private:
    std::unique_ptr<engine::HttpClient> m_Http;
};

} // namespace CorvaneSDKSlim
