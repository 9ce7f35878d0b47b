#pragma once
// A saved platform pose: world position and world Euler angles (degrees). Stored as the JSON text
// {"Position":{"x":..,"y":..,"z":..},"Rotation":{"x":..,"y":..,"z":..}}, members in that order.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace CorvaneSDKSlim {

struct TransformData {
    engine::Vec3 Position{0, 0, 0};
    engine::Vec3 Rotation{0, 0, 0};

    // Numbers in the shortest form that reads back as the same float. Nothing for a pose that is not
    // finite: such a pose cannot be written as JSON.
    std::optional<std::string> ToJson() const;
    // Nothing when the text is not such a record (not JSON, a member missing or not a number);
    // `problem` then says what was wrong.
    static std::optional<TransformData> FromJson(std::string_view text, std::string& problem);

    friend bool operator==(const TransformData&, const TransformData&) = default;
};

} // namespace CorvaneSDKSlim
