#pragma once
// A table of named device resolutions, for the safe-area tools.
#include <string>
#include <vector>

#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

struct ResolutionData {
    std::string Name;
    int Width = 0;
    int Height = 0;
    float DPI = 0;
    static void Fields(engine::FieldList<ResolutionData>& f);
};

struct ResolutionsData {
    std::vector<ResolutionData> m_ResolutionDatas;
    bool IsDebugEnabled = true;
    static void Fields(engine::FieldList<ResolutionsData>& f);
};

} // namespace CorvaneSDKSlim
