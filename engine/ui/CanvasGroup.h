#pragma once
// Fades and locks a whole UI subtree: the alphas of nested groups multiply, and a subtree is
// interactable (or blocks hits) only if every group above it says so.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
    BT_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return m_alpha; }
    void Alpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return m_interactable; }
    void Interactable(bool i) { m_interactable = i; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void BlocksRaycasts(bool b) { m_blocksRaycasts = b; }
    // Stops the walk up: groups above this one do not apply below it.
    bool IgnoreParentGroups() const { return m_ignoreParents; }
    void IgnoreParentGroups(bool i) { m_ignoreParents = i; }

    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on this object and above it do to it.
    static Effect Combined(const GameObject& object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParents = false;
};

} // namespace engine
