#pragma once
// A ribbon behind a moving object. While emitting it records the object's position after every
// frame's updates (a new point once the object has moved `MinVertexDistance`); points fade out
// after `Time` seconds of game time. Colour and width run from the head (0) to the tail (1).
#include <memory>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
    BT_COMPONENT(TrailRenderer)
public:
    struct Point {
        Vec3 position;
        double time;
    };
    static constexpr size_t kMaxPoints = 256;

    TrailRenderer();

    bool Emitting() const { return m_emitting; }
    void Emitting(bool e) { m_emitting = e; }
    float Time() const { return m_time; }
    void Time(float seconds) { m_time = seconds > 0 ? seconds : 0; }
    float StartWidth() const { return m_startWidth; }
    void StartWidth(float w) { m_startWidth = w; }
    float EndWidth() const { return m_endWidth; }
    void EndWidth(float w) { m_endWidth = w; }
    float MinVertexDistance() const { return m_minVertexDistance; }
    void MinVertexDistance(float d) { m_minVertexDistance = d; }
    const Gradient& ColorGradient() const { return m_gradient; }
    void ColorGradient(Gradient g) { m_gradient = std::move(g); }
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SharedMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

    // Drops every recorded point.
    void Clear() { m_points.clear(); }
    // Oldest first; the live head (the object's current position) is not among them.
    const std::vector<Point>& Points() const { return m_points; }
    const Vec3& Head() const { return m_head; }
    // The game time the points' ages are measured against (the last recorded frame).
    double Now() const { return m_now; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Point> m_points;
    Vec3 m_head{0, 0, 0};
    double m_now = 0;
    bool m_emitting = true;
    float m_time = 0.5f;
    float m_startWidth = 0.2f;
    float m_endWidth = 0;
    float m_minVertexDistance = 0.05f;
    Gradient m_gradient;
    std::shared_ptr<Material> m_material;
};

} // namespace engine
