#pragma once
// The alpha tween of a canvas group, shared by every screen, HUD and button that fades.
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// The group is the tween's written object, so the tween ends with the group and never writes to a
// destroyed one.
inline Tween FadeAlpha(TweenSystem& tweens, CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return tweens.To<float>(
        g, [g] { return g->Alpha(); }, [g](float a) { g->Alpha(a); }, alpha, duration);
}

} // namespace engine
