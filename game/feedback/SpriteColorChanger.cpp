/*
 * Tweens a progress value from 0 to 1 and turns each step into a gradient colour on one target.
 * Awake settles the target and stores its colour, which ResetValues later puts back through the
 * same SetColor.
 */
#include "game/feedback/SpriteColorChanger.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace CorvaneSDKSlim::Animation {

void SpriteColorChanger::Awake() {
    AnimatorBase::Awake();
    // The lookup runs only when neither reference is set, so one assigned beforehand is kept.
    if (!m_SpriteRenderer && !m_Image) {
        m_SpriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
        m_Image = gameObject().GetComponent<engine::Image>();
    }
    if (engine::SpriteRenderer* sprite = m_SpriteRenderer.Get())
        m_InitialColor = sprite->SpriteColor();
    else if (engine::Image* image = m_Image.Get())
        m_InitialColor = image->GetColor();
}

void SpriteColorChanger::SetColor(engine::Color i_Color) {
    if (engine::SpriteRenderer* sprite = m_SpriteRenderer.Get())
        sprite->SpriteColor(i_Color);
    else if (engine::Image* image = m_Image.Get())
        image->SetColor(i_Color);
}

void SpriteColorChanger::ResetValues() {
    AnimatorBase::ResetValues();
    SetColor(m_InitialColor);
}

engine::Tween SpriteColorChanger::MakeTween(engine::TweenSystem& i_Tweens) {
    // A new tween starts at the beginning of the gradient, even if the last one stopped midway.
    m_Progress = 0;
    return i_Tweens.To(
        this, [this] { return m_Progress; },
        [this](float t) {
            m_Progress = t;
            SetColor(Gradient.Evaluate(t));
        },
        1.0f, Duration);
}

} // namespace CorvaneSDKSlim::Animation
