/*
 * Starts a pair of chases on a timer, each a coroutine that passes arrows to FadeArrow one step at
 * a time. The fades run in the tween system, outside the coroutines, so disabling has to stop
 * both: first the routines, which could start more fades, then the fades already running.
 */
#include "game/tutorials/ArrowManager.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace CorvaneSDKSlim {

void ArrowManager::Awake() {
    std::reverse(m_VerticleArrows.begin(), m_VerticleArrows.end());
    // Each vertical arrow fades on its own copy, so dimming one leaves the others lit.
    for (auto& arrow : m_VerticleArrows)
        if (engine::MeshRenderer* renderer = arrow.Get())
            renderer->InstanceMaterial();
}

void ArrowManager::Update() {
    const float now = GetWorld().Time().Time();
    if (now <= m_NextSequence)
        return;
    m_NextSequence = now + m_Interval;
    StartRoutine(Chase(m_VerticleArrows));
    StartRoutine(Chase(m_HorizontalArrows));
}

void ArrowManager::OnDisable() {
    StopAllRoutines();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    for (const auto* row : {&m_VerticleArrows, &m_HorizontalArrows})
        for (const auto& arrow : *row)
            if (engine::MeshRenderer* renderer = arrow.Get())
                tweens->KillTarget(*renderer);
}

void ArrowManager::FadeArrow(engine::MeshRenderer* i_Arrow, float i_Alpha) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!i_Arrow || !i_Arrow->SharedMaterial() || !tweens)
        return;
    tweens->Fade(
        i_Arrow, [i_Arrow] { return i_Arrow->SharedMaterial()->BaseColor(); },
        [i_Arrow](engine::Color c) { i_Arrow->SharedMaterial()->BaseColor(c); }, i_Alpha, kFadeDuration);
}

// The coroutine keeps only a reference to the row across its waits, so the vector must outlive it,
// as the two member rows do.
engine::Routine ArrowManager::Chase(const std::vector<engine::Ref<engine::MeshRenderer>>& i_Row) {
    const size_t n = i_Row.size();
    for (size_t i = 0; i < n; ++i) {
        FadeArrow(i_Row[i].Get(), kDimAlpha);
        // With three arrows the steps are dim 0 and light 2, dim 1 and light 0, dim 2 and light 1.
        // The last arrow stays dim until the first step of the next chase.
        FadeArrow(i_Row[i == 0 ? n - 1 : i - 1].Get(), kLitAlpha);
        co_await engine::WaitSeconds(m_SequenceInterval);
    }
}

} // namespace CorvaneSDKSlim
