/*
 * Builds one tween sequence from the steps of a named state and runs it on the object's own
 * components. The first Play saves the pose, and each Play replaces the running clip; Rewind stops
 * the clip and writes that pose back. Loading reports values whose component is absent, while Play
 * just skips them. Enabling starts the entry state, and disabling stops the clip but keeps the
 * saved pose.
 */
#include "engine/ui/UIAnimator.h"

#include <algorithm>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupFade.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIAnimationStep::Fields(FieldList<UIAnimationStep>& f) {
    f.Add("At", &UIAnimationStep::at).AtLeast(0);
    f.Add("Duration", &UIAnimationStep::duration).AtLeast(0);
    f.Add("Ease", &UIAnimationStep::ease);
    f.Add("AnchoredPosition", &UIAnimationStep::anchoredPosition);
    f.Add("Scale", &UIAnimationStep::scale);
    // A left-out alpha passes; only a given one is held to the range 0 to 1.
    f.Add("Alpha", &UIAnimationStep::alpha).Check([](const std::optional<float>& alpha) {
        return !alpha ? std::string() : detail::InRange(*alpha, 0.0f, 1.0f);
    });
    f.Add("Color", &UIAnimationStep::color);
}

float UIAnimationState::Length() const {
    float length = 0;
    // Steps may overlap and stand in any order, so the latest end counts: one at 0 lasting 1 and
    // one at 0.3 lasting 0.3 give 1. No steps give 0.
    for (const UIAnimationStep& step : steps)
        length = std::max(length, step.at + step.duration);
    return length;
}

void UIAnimationState::Fields(FieldList<UIAnimationState>& f) {
    f.Add("Steps", &UIAnimationState::steps);
    f.Add("Loops", &UIAnimationState::loops).Check([](int loops) {
        return loops == -1 || loops >= 1
                   ? std::string()
                   : "expected a number of passes from 1, or -1 for ever, found " + std::to_string(loops);
    });
    f.Add("IgnoreTimeScale", &UIAnimationState::ignoreTimeScale);
}

void UIAnimator::Fields(FieldList<UIAnimator>& f) {
    f.Add("States", &UIAnimator::m_states);
    f.Add("EntryState", &UIAnimator::m_entryState);
}

bool UIAnimator::Play(std::string_view name) {
    const auto it = m_states.find(name);
    TweenSystem* tweens = GetWorld().GetSystem<TweenSystem>();
    // Tested before anything is touched, so a failed call leaves the running clip and the saved
    // pose alone.
    if (it == m_states.end() || !tweens)
        return false;
    // Saved only when no pose is held: a second Play in the middle of a clip would otherwise
    // record half-animated values as the rest pose.
    if (!m_rest)
        m_rest = CurrentPose();
    // The old clip must end first, or two sequences would write the same values.
    m_clip.Kill();

    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    Graphic* graphic = gameObject().GetComponent<Graphic>();
    Sequence clip = tweens->CreateSequence();
    for (const UIAnimationStep& step : it->second.steps) {
        // Inserting at the step's own time, rather than appending, lets steps overlap and makes
        // all values of one step start together.
        auto add = [&](Tween tween) {
            clip.Insert(step.at, tween.SetEase(step.ease.value_or(kDefaultEase)));
        };
        // The tween writes through the setter, so each write also lays out the box and its
        // children.
        if (step.anchoredPosition && rect)
            add(tweens->To(
                rect, [rect] { return rect->AnchoredPosition(); },
                [rect](Vec2 v) { rect->AnchoredPosition(v); }, *step.anchoredPosition, step.duration));
        if (step.scale)
            add(tweens->Scale(transform(), *step.scale, step.duration));
        // A CanvasGroup takes the fade when there is one; otherwise the alpha of the graphic's
        // colour does. CurrentPose follows the same choice.
        if (step.alpha && group)
            add(FadeAlpha(*tweens, *group, *step.alpha, step.duration));
        else if (step.alpha && graphic)
            add(tweens->Fade(
                graphic, [graphic] { return graphic->GetColor(); },
                [graphic](Color c) { graphic->SetColor(c); }, *step.alpha, step.duration));
        if (step.color && graphic)
            add(tweens->To(
                graphic, [graphic] { return graphic->GetColor(); },
                [graphic](Color c) { graphic->SetColor(c); }, *step.color, step.duration));
    }
    // Looping is set on the sequence, not on single tweens, so the steps repeat together and keep
    // their spacing.
    clip.SetLoops(it->second.loops).SetIgnoreTimeScale(it->second.ignoreTimeScale).SetTarget(*this);
    m_clip = clip;
    m_current = it->first;
    return true;
}

void UIAnimator::Stop() {
    m_clip.Kill();
}

void UIAnimator::Rewind() {
    // Stopping comes first, so the clip cannot write over the restored values.
    Stop();
    if (m_rest)
        Apply(*m_rest);
    // With the pose dropped, the next Play records a new one, including what the game has set in
    // between.
    m_rest.reset();
    m_current.clear();
}

UIAnimator::Pose UIAnimator::CurrentPose() const {
    // Only what some state animates: a rewind leaves alone what the game set by other means.
    bool moves = false, scales = false, fades = false, colours = false;
    // All states are scanned, not just the one about to play, because the pose is saved once and
    // must also cover states played later.
    for (const auto& [name, state] : m_states) {
        for (const UIAnimationStep& step : state.steps) {
            moves = moves || step.anchoredPosition;
            scales = scales || step.scale;
            fades = fades || step.alpha;
            colours = colours || step.color;
        }
    }
    const GameObject& go = gameObject();
    const RectTransform* rect = go.GetComponent<RectTransform>();
    const CanvasGroup* group = go.GetComponent<CanvasGroup>();
    const Graphic* graphic = go.GetComponent<Graphic>();
    Pose pose;
    if (moves && rect)
        pose.anchoredPosition = rect->AnchoredPosition();
    if (scales)
        pose.scale = transform().LocalScale();
    if (fades && group)
        pose.groupAlpha = group->Alpha();
    // The colour is saved when a state animates it, or when a fade falls to the graphic because
    // there is no group.
    if (graphic && (colours || (fades && !group)))
        pose.color = graphic->GetColor();
    pose.colourAll = colours;
    return pose;
}

void UIAnimator::Apply(const Pose& pose) {
    const GameObject& go = gameObject();
    // Components are looked up again because they may have changed since the pose was saved; a
    // value is written only if both it and its component exist.
    if (RectTransform* rect = go.GetComponent<RectTransform>(); rect && pose.anchoredPosition)
        rect->AnchoredPosition(*pose.anchoredPosition);
    if (pose.scale)
        transform().LocalScale(*pose.scale);
    if (CanvasGroup* group = go.GetComponent<CanvasGroup>(); group && pose.groupAlpha)
        group->Alpha(*pose.groupAlpha);
    if (Graphic* graphic = go.GetComponent<Graphic>(); graphic && pose.color) {
        Color c = pose.color.value();
        // If a fade took a white graphic to alpha 0.2 and the game turned it red meanwhile, the
        // rewind gives red with the saved alpha of 1.
        if (!pose.colourAll) {
            // Only the alpha was animated.
            const Color now = graphic->GetColor();
            c = {now.r, now.g, now.b, c.a};
        }
        graphic->SetColor(c);
    }
}

void UIAnimator::OnLoaded(LoadContext& context) {
    // An empty entry state is allowed and means nothing plays on enabling.
    if (!m_entryState.empty() && !HasState(m_entryState))
        context.Fail("entry state \"" + m_entryState + "\" is not one of the animator's states");
    const bool rect = gameObject().GetComponent<RectTransform>() != nullptr;
    const bool group = gameObject().GetComponent<CanvasGroup>() != nullptr;
    const bool graphic = gameObject().GetComponent<Graphic>() != nullptr;
    for (const auto& [name, state] : m_states) {
        for (size_t i = 0; i < state.steps.size(); ++i) {
            const UIAnimationStep& step = state.steps[i];
            // Steps are numbered from 0 in the messages, as in the content's list.
            const std::string where = "state \"" + name + "\", step " + std::to_string(i) + ": ";
            if (step.anchoredPosition && !rect)
                context.Fail(where + "AnchoredPosition needs a RectTransform on the object");
            if (step.alpha && !group && !graphic)
                context.Fail(where + "Alpha needs a CanvasGroup or a graphic (Image, Text) on the object");
            if (step.color && !graphic)
                context.Fail(where + "Color needs a graphic (Image, Text) on the object");
        }
    }
}

void UIAnimator::OnEnable() {
    // Each enabling starts the entry state from its beginning, not from where disabling stopped
    // it.
    if (!m_entryState.empty())
        Play(m_entryState);
}

void UIAnimator::OnDisable() {
    Stop();
}

} // namespace engine
