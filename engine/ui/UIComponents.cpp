/*
 * Gives the component registry the fields that layout files can set on each UI type. Every
 * Register call passes a lambda that fills a FieldList with properties, each a key, a getter and a
 * setter, so a loaded value goes through the same public accessors as one set from code. Range and
 * Check limit the property they are chained to, and enum fields take their spellings from the
 * EnumNames overloads in the header. The keys are the spelling content uses, so renaming one
 * breaks the files that name it.
 */
#include "engine/ui/UIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUIComponents(ComponentRegistry& r) {
    // Each of these setters stores its own value and then runs Apply, so the box is laid out again
    // after every field. The offsets are not offered as fields: they are derived from position,
    // size and pivot, so their result would depend on the order in which the fields are set.
    r.Register<RectTransform>([](FieldList<RectTransform>& f) {
        f.Property<Vec2>(
            "anchorMin", [](const RectTransform& t) { return t.AnchorMin(); },
            [](RectTransform& t, const Vec2& v) { t.AnchorMin(v); });
        f.Property<Vec2>(
            "anchorMax", [](const RectTransform& t) { return t.AnchorMax(); },
            [](RectTransform& t, const Vec2& v) { t.AnchorMax(v); });
        f.Property<Vec2>(
            "pivot", [](const RectTransform& t) { return t.Pivot(); },
            [](RectTransform& t, const Vec2& v) { t.Pivot(v); });
        f.Property<Vec2>(
            "anchoredPosition", [](const RectTransform& t) { return t.AnchoredPosition(); },
            [](RectTransform& t, const Vec2& v) { t.AnchoredPosition(v); });
        // Has no range because negative values are normal with stretched anchors: anchors 0 to 1
        // in a parent 200 wide with a delta of -20 give a box 180 wide.
        f.Property<Vec2>(
            "sizeDelta", [](const RectTransform& t) { return t.SizeDelta(); },
            [](RectTransform& t, const Vec2& v) { t.SizeDelta(v); });
    });
    // Takes the type's name from kTypeName instead of a second literal, so the section stays tied
    // to the class registered above.
    r.RegisterSection("rect", RectTransform::kTypeName);
    r.Register<Canvas>([](FieldList<Canvas>& f) {
        f.Property<RenderMode>(
            "renderMode", [](const Canvas& c) { return c.GetRenderMode(); },
            [](Canvas& c, const RenderMode& v) { c.SetRenderMode(v); });
        f.Property<int>(
            "sortingOrder", [](const Canvas& c) { return c.SortingOrder(); },
            [](Canvas& c, const int& v) { c.SortingOrder(v); });
        // The lower bound leaves zero and negative factors outside the range.
        f.Property<float>(
             "scaleFactor", [](const Canvas& c) { return c.ScaleFactor(); },
             [](Canvas& c, const float& v) { c.ScaleFactor(v); })
            .Range(0.01f, 100.0f);
    });
    r.Register<CanvasScaler>([](FieldList<CanvasScaler>& f) {
        f.Property<ScaleMode>(
            "uiScaleMode", [](const CanvasScaler& s) { return s.UIScaleMode(); },
            [](CanvasScaler& s, const ScaleMode& v) { s.UIScaleMode(v); });
        // Range covers single numbers, so the two axes are tested together by a Check, whose
        // result is an error text, empty when the value is fine.
        f.Property<Vec2>(
             "referenceResolution", [](const CanvasScaler& s) { return s.ReferenceResolution(); },
             [](CanvasScaler& s, const Vec2& v) { s.ReferenceResolution(v); })
            .Check([](const Vec2& v) {
                // Both axes must pass: 1080 by 0 yields the message, and so does a NaN, since its
                // comparison is false.
                return v.x > 0 && v.y > 0 ? std::string() : "expected a width and a height above 0";
            });
        f.Property<float>(
             "matchWidthOrHeight", [](const CanvasScaler& s) { return s.MatchWidthOrHeight(); },
             [](CanvasScaler& s, const float& v) { s.MatchWidthOrHeight(v); })
            .Range(0.0f, 1.0f);
        f.Property<float>(
             "scaleFactor", [](const CanvasScaler& s) { return s.ScaleFactor(); },
             [](CanvasScaler& s, const float& v) { s.ScaleFactor(v); })
            .Range(0.01f, 100.0f);
    });
    r.Register<CanvasGroup>([](FieldList<CanvasGroup>& f) {
        f.Property<float>(
             "alpha", [](const CanvasGroup& g) { return g.Alpha(); },
             [](CanvasGroup& g, const float& v) { g.Alpha(v); })
            .Range(0.0f, 1.0f);
        f.Property<bool>(
            "interactable", [](const CanvasGroup& g) { return g.Interactable(); },
            [](CanvasGroup& g, const bool& v) { g.Interactable(v); });
        f.Property<bool>(
            "blocksRaycasts", [](const CanvasGroup& g) { return g.BlocksRaycasts(); },
            [](CanvasGroup& g, const bool& v) { g.BlocksRaycasts(v); });
        f.Property<bool>(
            "ignoreParentGroups", [](const CanvasGroup& g) { return g.IgnoreParentGroups(); },
            [](CanvasGroup& g, const bool& v) { g.IgnoreParentGroups(v); });
    });
    // GraphicFields adds "color" and "raycastTarget" first; Image's own fields follow in the same
    // list.
    r.Register<Image>([](FieldList<Image>& f) {
        GraphicFields(f);
        f.Property<ImageType>(
            "type", [](const Image& i) { return i.Type(); }, [](Image& i, const ImageType& v) { i.Type(v); });
        f.Property<FillMethod>(
            "fillMethod", [](const Image& i) { return i.GetFillMethod(); },
            [](Image& i, const FillMethod& v) { i.SetFillMethod(v); });
        // The bounds are the same for every fill method; nothing here narrows them for Horizontal
        // or Vertical.
        f.Property<int>(
             "fillOrigin", [](const Image& i) { return i.FillOrigin(); },
             [](Image& i, const int& v) { i.FillOrigin(v); })
            .Range(0, 3);
        f.Property<bool>(
            "fillClockwise", [](const Image& i) { return i.FillClockwise(); },
            [](Image& i, const bool& v) { i.FillClockwise(v); });
        f.Property<float>(
             "fillAmount", [](const Image& i) { return i.FillAmount(); },
             [](Image& i, const float& v) { i.FillAmount(v); })
            .Range(0.0f, 1.0f);
        // The plain textured quad is spelled "Rect" in content, although its enumerator is
        // QuadShape::Texture; the other shapes use their enumerator's name.
        f.Property<QuadShape>(
            "shape", [](const Image& i) { return i.Shape(); },
            [](Image& i, const QuadShape& v) { i.Shape(v); });
        f.Property<float>(
             "shapeParam", [](const Image& i) { return i.ShapeParam(); },
             [](Image& i, const float& v) { i.ShapeParam(v); })
            .Range(0.0f, 1.0f);
        f.Property<bool>(
            "shadow", [](const Image& i) { return i.DropShadow(); },
            [](Image& i, const bool& v) { i.DropShadow(v); });
    });
    // The picture is a shared pointer handed over at run time through Texture(), so content can
    // set only the colour and the hit flag.
    r.Register<RawImage>([](FieldList<RawImage>& f) { GraphicFields(f); });
    // Text's constructor turns raycastTarget off, so a text that should take hits has to set it to
    // true. From "fontSize" on, the setters write straight into the struct that Style() returns by
    // reference, so no Text method sees the individual change.
    r.Register<Text>([](FieldList<Text>& f) {
        GraphicFields(f);
        f.Property<std::string>(
            "text", [](const Text& t) { return t.GetText(); },
            [](Text& t, const std::string& v) { t.SetText(v); });
        f.Property<float>(
             "fontSize", [](const Text& t) { return t.Style().fontSize; },
             [](Text& t, const float& v) { t.Style().fontSize = v; })
            .Range(1.0f, 1e4f);
        f.Property<TextAnchor>(
            "alignment", [](const Text& t) { return t.Style().alignment; },
            [](Text& t, const TextAnchor& v) { t.Style().alignment = v; });
        f.Property<bool>(
            "wrap", [](const Text& t) { return t.Style().wrap; },
            [](Text& t, const bool& v) { t.Style().wrap = v; });
        f.Property<bool>(
            "richText", [](const Text& t) { return t.Style().richText; },
            [](Text& t, const bool& v) { t.Style().richText = v; });
        f.Property<bool>(
            "bold", [](const Text& t) { return t.Style().bold; },
            [](Text& t, const bool& v) { t.Style().bold = v; });
        f.Property<Color>(
            "outlineColor", [](const Text& t) { return t.Style().outlineColor; },
            [](Text& t, const Color& v) { t.Style().outlineColor = v; });
        f.Property<float>(
             "outlineWidth", [](const Text& t) { return t.Style().outlineWidth; },
             [](Text& t, const float& v) { t.Style().outlineWidth = v; })
            .Range(0.0f, 100.0f);
    });
    // Adds only the button's own three fields; a graphic's "color" and "raycastTarget" are not
    // among them.
    r.Register<Button>([](FieldList<Button>& f) { ButtonFields(f); });
}

} // namespace engine
