#pragma once
// A table of named device resolutions, for the safe-area tools.
#include <optional>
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

    // "1125, 2436, 458": width, height and density in their plain text forms.
    std::string NameLabel() const;
    // The name, a space, then NameLabel: "iPhone X 1125, 2436, 458".
    std::string ToString() const;
};

struct ResolutionsData {
    std::vector<ResolutionData> m_ResolutionDatas;
    bool IsDebugEnabled = true;
    static void Fields(engine::FieldList<ResolutionsData>& f);

    // The first entry of that size, either way round (1080 x 1920 finds one stored as 1920 x 1080).
    std::optional<ResolutionData> GetResolutionData(int i_Width, int i_Height) const;
    // The entry of the main camera's pixel size; none without a main camera.
    std::optional<ResolutionData> GetResolutionData() const;
};

} // namespace CorvaneSDKSlim
