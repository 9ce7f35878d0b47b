#pragma once
// Confetti drawn by the interface: each child image is a piece that bursts out from the object's
// middle, falls and fades. The pieces are authored in the layout and reused by every burst.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace CorvaneSDKSlim {

class UIConfetti : public engine::Component {
    BT_COMPONENT(UIConfetti)
public:
    float Spread = 260; // sideways reach of the widest piece, in canvas pixels
    float Rise = 320;   // upward speed at the start, pixels per burst length
    float Fall = 900;   // the pull down over a burst
    float Duration = 1.6f;

    // Starts a burst; one still running starts over.
    void Play();
    int Bursts() const { return m_Bursts; }

private:
    std::vector<engine::Tween> m_Pieces;
    int m_Bursts = 0;
};

} // namespace CorvaneSDKSlim
