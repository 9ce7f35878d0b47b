#include "game/tutorials/TutorialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/UIAnimator.h"
#include "game/tutorials/HandPointer.h"
#include "game/tutorials/TapTutorial.h"
#include "game/tutorials/Tutorial.h"

namespace CorvaneSDKSlim {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
    // The hints' animators; the menus may register it too.
    if (!registry.Find<engine::UIAnimator>())
        registry.Register<engine::UIAnimator>(&engine::UIAnimator::Fields);
    registry.Register<Tutorial>(
        [](engine::FieldList<Tutorial>& f) { f.Add("m_Animator", &Tutorial::m_Animator); });
    registry.Register<TapTutorial>([](engine::FieldList<TapTutorial>& f) {
        f.Add("m_Animator", &TapTutorial::m_Animator);
        f.Add("m_TapTutorialObject", &TapTutorial::m_TapTutorialObject);
    });
    registry.Register<HandPointer>(
        [](engine::FieldList<HandPointer>& f) { f.Add("handPointer", &HandPointer::handPointer); });
}

} // namespace CorvaneSDKSlim
