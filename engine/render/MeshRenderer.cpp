/*
 * Copies the material once, starting from a default one when none is set, and then keeps returning
 * that copy.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::InstanceMaterial() {
    if (!m_ownsInstance) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        m_material->Name(m_material->Name() + " (Instance)");
        m_ownsInstance = true;
    }
    return *m_material;
}

} // namespace engine
