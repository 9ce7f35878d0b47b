#pragma once
// One cross-promotion creative: the other game's store ids and the clip that advertises it
// ("video/CrossPromo.mp4", a file of the content's video folder).
#include <string>

#include "engine/reflect/FieldList.h"

namespace CorvaneSDKSlim {

struct AdConfiguration {
    bool IOS = true;
    std::string IOSAppID;
    bool Android = true;
    std::string AndroidAppID;
    std::string VideoClip;

    static void Fields(engine::FieldList<AdConfiguration>& f);
};

} // namespace CorvaneSDKSlim
