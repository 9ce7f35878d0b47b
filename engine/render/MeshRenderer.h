#pragma once
// Draws a mesh at its object's transform with a material. Renderers that share a material share
// its colour; `InstanceMaterial()` gives this renderer its own copy (made on first use), so
// changing that copy touches nothing else. Renderers of one mesh are drawn together in one
// instanced call per pass, whatever their colours.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
    BT_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : m_mesh(std::move(mesh)), m_material(std::move(material)) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    // The material drawn; after InstanceMaterial() this is the renderer's own copy.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    // Assigning a material replaces the instance too (the renderer then draws `material`).
    void SharedMaterial(std::shared_ptr<Material> material) {
        m_material = std::move(material);
        m_ownsInstance = false;
    }
    // This renderer's own copy of its material, made from the shared one on the first call.
    Material& InstanceMaterial();
    bool HasInstanceMaterial() const { return m_ownsInstance; }

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_ownsInstance = false;
};

// A highlight around the mesh of the renderer on the same object (the dragged platform); shown
// while enabled.
class Outline : public Component {
    BT_COMPONENT(Outline)
public:
    Color OutlineColor() const { return m_color; }
    void OutlineColor(Color c) { m_color = c; }
    // World units the highlight stands out from the surface.
    float OutlineWidth() const { return m_width; }
    void OutlineWidth(float w) { m_width = w < 0 ? 0 : w; }

private:
    Color m_color{1, 0.85f, 0.2f, 1};
    float m_width = 0.06f;
};

} // namespace engine
