/*
 * Describes the first-run hint components to the component registry: for each type, the fields
 * that can be filled by name and the members that receive them. Nothing is kept here; the registry
 * passed in holds the result. Members without an entry, such as running tweens and routine
 * handles, are left to the components' own code.
 */
#include "game/tutorials/TutorialComponents.h"

#include "engine/reflect/ContainerCodecs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/track/PlatformParent.h"
#include "game/tutorials/ArrowManager.h"
#include "game/tutorials/BuyHint.h"
#include "game/tutorials/HandPointer.h"
#include "game/tutorials/TapTutorial.h"
#include "game/tutorials/Tutorial.h"
#include "game/tutorials/TutorialManager.h"
#include "game/tutorials/TutorialSequence.h"

namespace CorvaneSDKSlim {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
    // The hints' animators; the menus may register it too.
    if (!registry.Find<engine::UIAnimator>())
        registry.Register<engine::UIAnimator>(&engine::UIAnimator::Fields);
    // The quoted name is the field's key and the member pointer says where its value goes. The
    // compiler does not tie the two together: renaming the member leaves the key as it was, while
    // changing the key cuts off data stored under it.
    registry.Register<Tutorial>(
        [](engine::FieldList<Tutorial>& f) { f.Add("m_Animator", &Tutorial::m_Animator); });
    registry.Register<TapTutorial>([](engine::FieldList<TapTutorial>& f) {
        f.Add("m_Animator", &TapTutorial::m_Animator);
        f.Add("m_TapTutorialObject", &TapTutorial::m_TapTutorialObject);
    });
    registry.Register<BuyHint>(
        [](engine::FieldList<BuyHint>& f) { f.Add("m_Buttons", &BuyHint::m_Buttons); });
    registry.Register<HandPointer>(
        [](engine::FieldList<HandPointer>& f) { f.Add("handPointer", &HandPointer::handPointer); });
    registry.Register<ArrowManager>([](engine::FieldList<ArrowManager>& f) {
        f.Add("m_VerticleArrows", &ArrowManager::m_VerticleArrows);
        f.Add("m_HorizontalArrows", &ArrowManager::m_HorizontalArrows);
        f.Add("m_Interval", &ArrowManager::m_Interval);
        f.Add("m_SequenceInterval", &ArrowManager::m_SequenceInterval);
    });
    // m_TutorialSequence is public but has no entry, because it is a running tween and not a
    // setting.
    registry.Register<TutorialManager>([](engine::FieldList<TutorialManager>& f) {
        f.Add("m_SpriteMask_1", &TutorialManager::m_SpriteMask_1);
        f.Add("m_TutorialBG", &TutorialManager::m_TutorialBG);
        f.Add("m_TutorialHand", &TutorialManager::m_TutorialHand);
        f.Add("m_TutorialHandAnimator", &TutorialManager::m_TutorialHandAnimator);
        f.Add("m_ToExitPointArrow", &TutorialManager::m_ToExitPointArrow);
        f.Add("m_ToMergeArrow", &TutorialManager::m_ToMergeArrow);
        f.Add("m_DragTutorialDuration", &TutorialManager::m_DragTutorialDuration);
    });
    // Only the drag threshold is bound. The platform set and the two positions are public
    // references as well, but start empty until code assigns them.
    registry.Register<TutorialSequence>([](engine::FieldList<TutorialSequence>& f) {
        f.Add("m_DragAmountToKillTutorial", &TutorialSequence::m_DragAmountToKillTutorial);
    });
}

} // namespace CorvaneSDKSlim
