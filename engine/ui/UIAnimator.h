#pragma once
// Plays named states on a UI object, each a short clip of tween steps over the object's own
// RectTransform (anchored position), Transform (scale), CanvasGroup (alpha) and Image or text
// (colour; alpha too when the object has no CanvasGroup). A tutorial hand plays "Tutorial Hand" or
// "Tutorial Fast Click"; a layout authors the clips:
//
//   { "type": "UIAnimator", "fields": {
//       "EntryState": "Tutorial Hand",
//       "States": { "Tutorial Hand": { "Loops": -1, "Steps": [
//           { "At": 0, "Duration": 0.3, "Scale": [0.8, 0.8, 1], "Ease": "InOutSine" },
//           { "At": 0.3, "Duration": 0.3, "Scale": [1, 1, 1] } ] } } } }
//
// Register it in the component registrar: registry.Register<engine::UIAnimator>(&engine::UIAnimator::Fields).
//
// The entry state plays whenever the animator is enabled; disabling stops the clip where it is.
// Play needs the world's TweenSystem; the clip is a tween sequence that dies with the animator, so
// the tween rules hold (it starts moving at the next tween update, a kill-all stops it).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/FieldList.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// One tween of a clip: from `At` seconds into the state, over `Duration`, every value it gives goes
// from where it is to that value. A value left out is not animated by this step.
struct UIAnimationStep {
    float at = 0;
    float duration = 0;
    std::optional<Ease> ease; // none: kDefaultEase
    std::optional<Vec2> anchoredPosition;
    std::optional<Vec3> scale;
    std::optional<float> alpha;
    std::optional<Color> color;

    static void Fields(FieldList<UIAnimationStep>& f);
};

struct UIAnimationState {
    std::vector<UIAnimationStep> steps;
    // Passes of the clip in total; -1 plays it until another state or a stop. Each pass starts
    // again from the values the clip started from.
    int loops = 1;
    // Runs on unscaled time: a pause or a speed-up of the game does not touch it.
    bool ignoreTimeScale = false;

    // The clip's length: the end of its last step.
    float Length() const;
    static void Fields(FieldList<UIAnimationState>& f);
};

class UIAnimator : public Component {
    BT_COMPONENT(UIAnimator)
public:
    // Starts `state` from its beginning, replacing the clip that plays. False (and nothing changes)
    // for a state the animator does not have, or without a tween system.
    bool Play(std::string_view state);
    // Ends the clip where it is.
    void Stop();
    // Ends the clip and puts back the values the states animate as they were when a state first
    // played since the animator was made or last rewound: the pose before any animation.
    void Rewind();

    bool IsPlaying() const { return m_clip.IsActive(); }
    // The state played last (kept when its clip ends), or empty when none has played since the
    // animator was made or rewound.
    const std::string& CurrentState() const { return m_current; }
    bool HasState(std::string_view state) const { return m_states.find(state) != m_states.end(); }

    // Authoring from code; content sets the same through the fields below.
    void SetState(std::string name, UIAnimationState state) { m_states[std::move(name)] = std::move(state); }
    const std::string& EntryState() const { return m_entryState; }
    void EntryState(std::string name) { m_entryState = std::move(name); }

    // Its fields in content files: "States" (by name) and "EntryState".
    static void Fields(FieldList<UIAnimator>& f);

protected:
    // Checks what the clips need is on the object: a RectTransform to move, a CanvasGroup or a
    // graphic to fade, a graphic to colour; and that the entry state exists.
    void OnLoaded(LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The values the states animate, as they were before any played.
    struct Pose {
        std::optional<Vec2> anchoredPosition;
        std::optional<Vec3> scale;
        std::optional<float> groupAlpha;
        std::optional<Color> color; // of the graphic; only its alpha counts unless colourAll
        bool colourAll = false;
    };
    Pose CurrentPose() const;
    void Apply(const Pose& pose);

    std::map<std::string, UIAnimationState, std::less<>> m_states;
    std::string m_entryState;
    std::string m_current;
    Sequence m_clip;
    std::optional<Pose> m_rest;
};

} // namespace engine
