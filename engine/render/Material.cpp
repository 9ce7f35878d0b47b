/*
 * Keeps colours and floats in two lists searched from the front by name. The setters overwrite a
 * matching entry and append only when there is none, so a name occurs at most once in each list,
 * though a colour and a float may share one.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, Color baseColor) : m_name(std::move(name)) {
    // Stored as an ordinary property, so HasColor finds the base colour from the start.
    BaseColor(baseColor);
}

bool Material::HasColor(std::string_view property) const {
    for (const auto& [k, v] : m_colors)
        if (k == property)
            return true;
    return false;
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& [k, v] : m_colors)
        if (k == property)
            return v;
    return {0, 0, 0, 0};
}

void Material::SetColor(std::string_view property, Color c) {
    for (auto& [k, v] : m_colors)
        if (k == property) {
            v = c;
            return;
        }
    m_colors.emplace_back(std::string(property), c);
}

bool Material::HasFloat(std::string_view property) const {
    for (const auto& [k, v] : m_floats)
        if (k == property)
            return true;
    return false;
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& [k, v] : m_floats)
        if (k == property)
            return v;
    // A stored 0 reads the same; HasFloat tells the two apart.
    return 0;
}

void Material::SetFloat(std::string_view property, float value) {
    for (auto& [k, v] : m_floats)
        if (k == property) {
            v = value;
            return;
        }
    m_floats.emplace_back(std::string(property), value);
}

} // namespace engine
