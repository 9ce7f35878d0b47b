/*
 * Enables the overlay canvas while the screen has the configured aspect ratio, checking again on
 * every update.
 */
#include "game/ui/IphoneXDiagram.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace CorvaneSDKSlim {
namespace {

// Rounding lets nearly equal ratios match: 2436 / 1125 = 2.1653 gives 2.17, while 2688 / 1242 =
// 2.1643 gives 2.16.
float Hundredths(float v) {
    return std::round(v * 100) / 100;
}

} // namespace

void IphoneXDiagram::Awake() {
    // A canvas assigned beforehand is kept.
    if (!Canvas)
        Canvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
}

void IphoneXDiagram::Update() {
    engine::Canvas* canvas = Canvas.Get();
    if (!canvas || engine::Screen::Width() <= 0)
        return;
    const float ratio =
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    const bool show = Hundredths(ratio) == Hundredths(IphoneXAspectRatio);
    if (canvas->Enabled() != show)
        canvas->Enabled(show);
}

} // namespace CorvaneSDKSlim
