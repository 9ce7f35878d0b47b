#pragma once
// The value types the configuration records hold, all the engine's own, under the names the records
// use. Each is a content field type (engine/content), read by the records' field descriptions.
#include <optional>

#include "engine/reflect/AssetPath.h"
#include "engine/reflect/FieldList.h"
#include "engine/scene/LayerMask.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace CorvaneSDKSlim {

using engine::AnimationCurve;
using engine::Color;
using engine::Ease;
using engine::LayerMask;
using engine::Vec2;
using engine::Vec3;

// A content asset (material, sprite, font material, template) by its path; empty is "none".
using AssetRef = engine::AssetPath;

// An ease a record may leave to the tween library: nothing means engine::kDefaultEase, the ease of
// a tween that names none (in JSON: the field left out, or null).
using OptionalEase = std::optional<engine::Ease>;

} // namespace CorvaneSDKSlim
