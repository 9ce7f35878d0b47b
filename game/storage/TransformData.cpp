/*
 * Converts a platform pose to JSON text and back, refusing values that are not finite on both
 * sides. Reading checks the shape step by step and stops at the first fault, which it describes in
 * the caller's problem text.
 */
#include "game/storage/TransformData.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace CorvaneSDKSlim {
namespace {

bool Finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Fills the vector axis by axis, so a failure on "z" leaves x and y already changed; FromJson then
// discards the whole record. Members other than the three axes are ignored.
bool ReadVector(const nlohmann::json& record, const char* member, engine::Vec3& out, std::string& problem) {
    auto it = record.find(member);
    if (it == record.end() || !it->is_object()) {
        problem = fmt::format("\"{}\" is missing or not an object", member);
        return false;
    }
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto a = it->find(axes[i]);
        if (a == it->end() || !a->is_number()) {
            problem = fmt::format("\"{}\".\"{}\" is missing or not a number", member, axes[i]);
            return false;
        }
        const double value = a->get<double>();
        // Tested after narrowing to float: 1e39 is finite as a double but too large for a float.
        if (!std::isfinite(static_cast<float>(value))) {
            problem = fmt::format("\"{}\".\"{}\" is out of range", member, axes[i]);
            return false;
        }
        out[i] = static_cast<float>(value);
    }
    return true;
}

} // namespace

std::optional<std::string> TransformData::ToJson() const {
    // JSON has no way to write infinity or NaN.
    if (!Finite(Position) || !Finite(Rotation))
        return std::nullopt;
    // Written by hand rather than through a JSON object: the member order is part of the format, and
    // floats print shortest-exact as floats, not as the doubles they widen to.
    return fmt::format(R"({{"Position":{{"x":{},"y":{},"z":{}}},"Rotation":{{"x":{},"y":{},"z":{}}}}})",
                       Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z);
}

std::optional<TransformData> TransformData::FromJson(std::string_view text, std::string& problem) {
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // a throw.
    const nlohmann::json record = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (record.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    if (!record.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    TransformData data;
    // Rotation is not read once Position has failed, so the problem text names the first fault.
    if (!ReadVector(record, "Position", data.Position, problem) ||
        !ReadVector(record, "Rotation", data.Rotation, problem))
        return std::nullopt;
    return data;
}

} // namespace CorvaneSDKSlim
