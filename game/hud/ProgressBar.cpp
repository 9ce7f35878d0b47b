/*
 * Switches the whole bar on or off and sets how much of its image is filled.
 */
#include "game/hud/ProgressBar.h"

#include "engine/scene/GameObject.h"

namespace CorvaneSDKSlim {

void ProgressBar::Open() {
    gameObject().SetActive(true);
}

void ProgressBar::Close() {
    gameObject().SetActive(false);
}

void ProgressBar::SetProgress(float i_Progress) {
    // When inverted, a progress of 0.25 fills 0.75.
    if (engine::Image* image = ProgressBarImage.Get())
        image->FillAmount(InvertProgress ? 1 - i_Progress : i_Progress);
}

} // namespace CorvaneSDKSlim
