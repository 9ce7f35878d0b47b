#pragma once
// The UI parts that layout files name: rectangles (the "rect" section of an object), canvases,
// scalers, canvas groups, images, texts and buttons. The field helpers let a control derived from
// an engine part describe the part's fields once with its own.
#include <array>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldList.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

class ComponentRegistry;

constexpr auto EnumNames(RenderMode) {
    using enum RenderMode;
    return std::array{EnumName{ScreenSpaceOverlay, "ScreenSpaceOverlay"}, EnumName{WorldSpace, "WorldSpace"}};
}
constexpr auto EnumNames(ScaleMode) {
    using enum ScaleMode;
    return std::array{EnumName{ConstantPixelSize, "ConstantPixelSize"},
                      EnumName{ScaleWithScreenSize, "ScaleWithScreenSize"}};
}
constexpr auto EnumNames(ImageType) {
    using enum ImageType;
    return std::array{EnumName{Simple, "Simple"}, EnumName{Filled, "Filled"}};
}
constexpr auto EnumNames(FillMethod) {
    using enum FillMethod;
    return std::array{EnumName{Horizontal, "Horizontal"}, EnumName{Vertical, "Vertical"},
                      EnumName{Radial360, "Radial360"}};
}
constexpr auto EnumNames(QuadShape) {
    using enum QuadShape;
    return std::array{EnumName{Texture, "Rect"},
                      EnumName{Rounded, "Rounded"},
                      EnumName{Circle, "Circle"},
                      EnumName{Sphere, "Sphere"},
                      EnumName{Coin, "Coin"},
                      EnumName{Star, "Star"},
                      EnumName{Hand, "Hand"},
                      EnumName{Ring, "Ring"},
                      EnumName{PlatformIcon, "PlatformIcon"},
                      EnumName{MergeIcon, "MergeIcon"},
                      EnumName{Arrow, "Arrow"},
                      EnumName{Glow, "Glow"}};
}
constexpr auto EnumNames(TextAnchor) {
    using enum TextAnchor;
    return std::array{EnumName{UpperLeft, "UpperLeft"},       EnumName{UpperCenter, "UpperCenter"},
                      EnumName{UpperRight, "UpperRight"},     EnumName{MiddleLeft, "MiddleLeft"},
                      EnumName{MiddleCenter, "MiddleCenter"}, EnumName{MiddleRight, "MiddleRight"},
                      EnumName{LowerLeft, "LowerLeft"},       EnumName{LowerCenter, "LowerCenter"},
                      EnumName{LowerRight, "LowerRight"}};
}

// The colour and hit flag of any graphic (T derives from Graphic).
template <class T>
void GraphicFields(FieldList<T>& f) {
    f.template Property<Color>(
        "color", [](const T& g) { return g.GetColor(); }, [](T& g, const Color& v) { g.SetColor(v); });
    f.template Property<bool>(
        "raycastTarget", [](const T& g) { return g.RaycastTarget(); },
        [](T& g, const bool& v) { g.RaycastTarget(v); });
}

// The interactable flag and the two colours of any button (T derives from Button).
template <class T>
void ButtonFields(FieldList<T>& f) {
    f.template Property<bool>(
        "interactable", [](const T& b) { return b.Interactable(); },
        [](T& b, const bool& v) { b.Interactable(v); });
    f.template Property<Color>(
        "normalColor", [](const T& b) { return b.NormalColor(); },
        [](T& b, const Color& v) { b.NormalColor(v); });
    f.template Property<Color>(
        "disabledColor", [](const T& b) { return b.DisabledColor(); },
        [](T& b, const Color& v) { b.DisabledColor(v); });
}

void RegisterUIComponents(ComponentRegistry& r);

} // namespace engine
