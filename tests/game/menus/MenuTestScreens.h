#pragma once
// Screens for tests that drive the menu manager: each is registered under the class name it is
// given (its object carries the same name unless told otherwise), has the "Canvas Group" it fades,
// and notes every opening in a shared log.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/MenuScreenBase.h"
#include "game/menus/MenuScreensRefs.h"

namespace bt_test {

class NamedScreen : public CorvaneSDKSlim::MenuManagerV1::MenuScreenBase {
public:
    std::string className;
    std::vector<std::string>* opened = nullptr;
    int resets = 0;

    std::string_view TypeName() const override { return className; }
    void Open(bool i_Animate) override {
        if (opened)
            opened->push_back(className);
        MenuScreenBase::Open(i_Animate);
    }
    void Reset() override {
        ++resets;
        MenuScreenBase::Reset();
    }
};

// A hidden screen of class `className` under `parent`, its object named `objectName` (the class
// name when empty).
inline NamedScreen& MakeScreen(engine::Scene& scene, engine::GameObject& parent, const std::string& className,
                               std::vector<std::string>* opened = nullptr,
                               const std::string& objectName = "") {
    auto& object = scene.CreateGameObject(objectName.empty() ? className : objectName, &parent);
    object.SetActive(false);
    scene.CreateGameObject("Canvas Group", &object).AddComponent<engine::CanvasGroup>()->Alpha(0);
    auto& screen = *object.AddComponent<NamedScreen>();
    screen.className = className;
    screen.opened = opened;
    screen.SetRefs();
    return screen;
}

// A registry object holding one hidden screen per class name; it registers them when it wakes.
inline CorvaneSDKSlim::MenuManagerV1::MenuScreensRefs&
MakeScreens(engine::Scene& scene, const std::vector<std::string>& classNames,
            std::vector<std::string>* opened = nullptr) {
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("Menu Screens");
    auto& refs = *root.AddComponent<CorvaneSDKSlim::MenuManagerV1::MenuScreensRefs>();
    for (const std::string& name : classNames)
        MakeScreen(scene, root, name, opened);
    scene.EndBatch();
    return refs;
}

} // namespace bt_test
