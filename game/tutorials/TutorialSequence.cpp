/*
 * Listens to level, drag and spawn events while enabled, keeping the loaded level's platform set
 * and passing a large enough vertical drag on to the hint service as a dismissal.
 */
#include "game/tutorials/TutorialSequence.h"

#include <cmath>

#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/input/InputManager.h"
#include "game/track/PlatformParent.h"
#include "game/tutorials/TutorialManager.h"

namespace CorvaneSDKSlim {

void TutorialSequence::OnEnable() {
    GameManagerV1::GameManagerBase::OnLevelLoaded.Add(this, &TutorialSequence::onLevelLoaded);
    InputManager::OnDrag.Add(this, &TutorialSequence::onDrag);
    PlatformParent::OnPlatformSpawned.Add(this, &TutorialSequence::onPlatformSpawned);
}

void TutorialSequence::OnDisable() {
    GameManagerV1::GameManagerBase::OnLevelLoaded.Remove(this, &TutorialSequence::onLevelLoaded);
    InputManager::OnDrag.Remove(this, &TutorialSequence::onDrag);
    PlatformParent::OnPlatformSpawned.Remove(this, &TutorialSequence::onPlatformSpawned);
}

void TutorialSequence::onLevelLoaded() {
    // With no current level, the previous reference is left as it was.
    if (Level* level = LevelManager::Instance().CurrentLevel.Get())
        m_PlatformParent = level->LevelPlatformParent();
}

void TutorialSequence::onDrag(engine::Vec2 i_DragAmount) {
    // Up and down count alike and sideways movement is ignored: at the default threshold of 1, a
    // drag of (5, 0.9) does nothing while (0, -1) dismisses. Each event is judged alone; amounts
    // are not added up here.
    if (std::abs(i_DragAmount.y) >= m_DragAmountToKillTutorial)
        TutorialManager::Instance().KillTutorial();
}

} // namespace CorvaneSDKSlim
