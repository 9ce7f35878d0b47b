#pragma once
// One look of the rate-us pop-up. Only the two star sprites are used while the game runs; the
// others style the panel when it is authored.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace CorvaneSDKSlim {

struct RateUsPopupSchema {
    std::shared_ptr<engine::Sprite> PanelBg;
    std::shared_ptr<engine::Sprite> TitleBg;
    engine::Color TitleTextColor{1, 1, 1, 1};
    std::shared_ptr<engine::Sprite> StarOn;
    std::shared_ptr<engine::Sprite> StarOff;
    std::shared_ptr<engine::Sprite> YesButtonBg;
    engine::Color YesButtonTextColor{1, 1, 1, 1};
};

} // namespace CorvaneSDKSlim
