#pragma once
// A video ad carried inside the program as base64 text (the creative of content/video, built in):
// decoded at the first frame and played on the video player as soon as it is ready.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class VideoPlayer;
}

class VideoAdPlayerChunks : public engine::Component {
    BT_COMPONENT(VideoAdPlayerChunks)
public:
    VideoAdPlayerChunks();

    // The first video player on or under this object unless set.
    engine::Ref<engine::VideoPlayer> VideoPlayer;
    std::string base64video;

    void Start() override;
    void Update() override;
};

// The built-in creative's base64 text.
std::string_view EmbeddedVideoAdBase64();
