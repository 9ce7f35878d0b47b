/*
 * Finds the table entry for a pixel size, given or taken from the main camera, and builds an
 * entry's label texts.
 */
#include "game/config/ResolutionsData.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/camera/Camera.h"

namespace CorvaneSDKSlim {

std::string ResolutionData::NameLabel() const {
    return fmt::format("{}, {}, {}", Width, Height, DPI);
}

std::string ResolutionData::ToString() const {
    return Name + " " + NameLabel();
}

// Scans in table order and returns a copy; if both orientations of a size are stored, the earlier
// entry answers for either.
std::optional<ResolutionData> ResolutionsData::GetResolutionData(int i_Width, int i_Height) const {
    for (const ResolutionData& entry : m_ResolutionDatas)
        if ((entry.Width == i_Width && entry.Height == i_Height) ||
            (entry.Width == i_Height && entry.Height == i_Width))
            return entry;
    return std::nullopt;
}

std::optional<ResolutionData> ResolutionsData::GetResolutionData() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    // Rounds to the nearest whole pixel, since the table is compared exactly: truncating 1079.9996
    // would give 1079 and miss a 1080 entry.
    return GetResolutionData(static_cast<int>(std::lround(camera->PixelWidth())),
                             static_cast<int>(std::lround(camera->PixelHeight())));
}

} // namespace CorvaneSDKSlim
