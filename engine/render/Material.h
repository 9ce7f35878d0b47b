#pragma once
// Surface settings of a renderer: named colour and float properties ("_BaseColor" is the main
// colour, "_Desaturate" greys an image out), a texture, lit or unlit shading and the pass it draws
// in. Copying a material makes an independent one, which is how a renderer gets its own instance.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kDesaturate = "_Desaturate";

    explicit Material(std::string name = "Material", Color baseColor = {1, 1, 1, 1});

    const std::string& Name() const { return m_name; }
    void Name(std::string name) { m_name = std::move(name); }

    Color BaseColor() const { return GetColor(kBaseColor); }
    void BaseColor(Color c) { SetColor(kBaseColor, c); }

    bool HasColor(std::string_view property) const;
    // An absent property reads as transparent black.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    bool HasFloat(std::string_view property) const;
    // An absent property reads as 0.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float v);

    // Drawn in the transparent pass (blended, back to front) rather than the opaque one. Content
    // whose alpha changes at run time (a dimmed platform) must be transparent.
    bool Transparent() const { return m_transparent; }
    void Transparent(bool t) { m_transparent = t; }
    bool Lit() const { return m_lit; }
    void Lit(bool lit) { m_lit = lit; }
    // A PNG path relative to the content folder; empty for none.
    const std::string& Texture() const { return m_texture; }
    void Texture(std::string path) { m_texture = std::move(path); }

private:
    std::string m_name;
    std::vector<std::pair<std::string, Color>> m_colors;
    std::vector<std::pair<std::string, float>> m_floats;
    std::string m_texture;
    bool m_transparent = false;
    bool m_lit = true;
};

} // namespace engine
