/*
 * Walks from an object up through its parents, folding each enabled group into one effect: nested
 * alphas of 0.5 and 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combined(const GameObject& object) {
    Effect e;
    for (const GameObject* go = &object; go; go = go->Parent()) {
        const auto* g = go->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignore-parents flag included.
        if (!g || !g->Enabled())
            continue;
        e.alpha *= g->m_alpha;
        e.interactable = e.interactable && g->m_interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->m_blocksRaycasts;
        if (g->m_ignoreParents)
            break;
    }
    return e;
}

} // namespace engine
