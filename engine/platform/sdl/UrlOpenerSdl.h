#pragma once
// Opens addresses with SDL_OpenURL (the desktop's browser or registered handler). Built into the
// engine_sdl target (the windowed game), never into tests.
#include "engine/device/UrlOpener.h"

namespace engine {

class UrlOpenerSdl final : public UrlOpenerBackend {
public:
    bool Open(const std::string& url) override;
};

} // namespace engine
