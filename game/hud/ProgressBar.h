#pragma once
// A fill bar: shown and hidden as a whole, its image filled to the progress (or to what is left of
// it when inverted).
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace CorvaneSDKSlim {

class ProgressBar : public engine::Component {
    BT_COMPONENT(ProgressBar)
public:
    bool InvertProgress = false;
    engine::Ref<engine::Image> ProgressBarImage;

    virtual void Open();
    virtual void Close();
    virtual void SetProgress(float i_Progress);
};

} // namespace CorvaneSDKSlim
