#pragma once
// One look of the rate-us pop-up. Only the two star sprites are used while the game runs; the
// others style the panel when it is authored. This build's stars are plain squares, so each star
// sprite comes with the tint that tells lit from unlit.
#include <memory>

#include "engine/reflect/FieldList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace CorvaneSDKSlim {

struct RateUsPopupSchema {
    std::shared_ptr<engine::Sprite> PanelBg;
    std::shared_ptr<engine::Sprite> TitleBg;
    engine::Color TitleTextColor{1, 1, 1, 1};
    std::shared_ptr<engine::Sprite> StarOn;
    std::shared_ptr<engine::Sprite> StarOff;
    engine::Color StarOnColor{1.0f, 0.78f, 0.14f, 1};
    engine::Color StarOffColor{0.35f, 0.35f, 0.4f, 1};
    std::shared_ptr<engine::Sprite> YesButtonBg;
    engine::Color YesButtonTextColor{1, 1, 1, 1};
    // The colours; the sprites are made by the pop-up.
    static void Fields(engine::FieldList<RateUsPopupSchema>& f) {
        f.Add("TitleTextColor", &RateUsPopupSchema::TitleTextColor);
        f.Add("StarOnColor", &RateUsPopupSchema::StarOnColor);
        f.Add("StarOffColor", &RateUsPopupSchema::StarOffColor);
        f.Add("YesButtonTextColor", &RateUsPopupSchema::YesButtonTextColor);
    }
};

} // namespace CorvaneSDKSlim
