/*
 * Play throws the child objects out along arcs computed from a tween's progress k, which runs from
 * 0 to 1 over Duration. Velocity and spin come from a piece's index, not from chance, so the same
 * children burst the same way each time. Pieces are switched on at the start and off when their
 * tween completes, and the tweens are kept so that the next Play can stop them.
 */
#include "game/menus/UIConfetti.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneSDKSlim {

void UIConfetti::Play() {
    ++m_Bursts;
    // Left running, the earlier tweens would move the same pieces as the new ones and switch them
    // off in mid-flight.
    for (engine::Tween& piece : m_Pieces)
        piece.Kill(false);
    m_Pieces.clear();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    const auto& children = gameObject().Children();
    const float count = static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        engine::GameObject& piece = *children[i];
        auto* rect = piece.GetComponent<engine::RectTransform>();
        if (!rect)
            continue;
        // Spread evenly across the fan, each piece a little faster or slower than its neighbour.
        const float side = count > 1 ? (static_cast<float>(i) / (count - 1)) * 2 - 1 : 0;
        // The fraction of i * 0.618 scatters the speeds from 0.7 up to 1.0: piece 0 gets 0.7,
        // piece 1 about 0.885, piece 2 about 0.771.
        const float speed = 0.7f + 0.3f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const float vx = side * Spread * speed;
        const float vy = Rise * (1.3f - std::abs(side) * 0.5f) * speed;
        const float spin = (i % 2 ? 1 : -1) * 540.0f * speed;
        piece.SetActive(true);
        rect->AnchoredPosition({0, 0});
        engine::Ref<engine::GameObject> ref(&piece);
        const float fall = Fall;
        engine::Tween t = tweens->To(
            &piece, [] { return 0.0f; },
            [ref, vx, vy, spin, fall](float k) {
                engine::GameObject* p = ref.Get();
                if (!p)
                    return;
                // Height peaks at k = vy / fall. With the default values a lone piece has vy = 320
                // * 1.3 * 0.7 = 291.2, so it tops out about 94 pixels up near k = 0.32 and ends
                // about 318 below its start.
                if (auto* r = p->GetComponent<engine::RectTransform>())
                    r->AnchoredPosition({vx * k, vy * k * 2 - fall * k * k});
                p->transform().LocalEulerAngles({0, 0, spin * k});
                if (auto* image = p->GetComponent<engine::Image>()) {
                    engine::Color c = image->GetColor();
                    // The cube holds the fade back: alpha is still 0.875 halfway through.
                    c.a = 1 - k * k * k;
                    image->SetColor(c);
                }
            },
            1.0f, Duration);
        t.SetEase(engine::Ease::Linear).SetTarget(piece).OnComplete([ref] {
            if (engine::GameObject* p = ref.Get())
                p->SetActive(false);
        });
        m_Pieces.push_back(t);
    }
}

} // namespace CorvaneSDKSlim
