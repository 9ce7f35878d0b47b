// Which control a press goes to, where its release goes, and when it is a click or a drag.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using Log = std::vector<std::string>;
using engine::Vec2;

// Probes and taps come from the fixture: what a probe hears is appended to the inherited log, and
// the tests compare that log. The three pointers stay null until BuildHud has run, so a test that
// uses them must call it first.
struct RoutingTest : uitest::UIFixture, ::testing::Test {
    // The HUD's full-screen input surface, and a screen over part of it.
    engine::GameObject* hud = nullptr;
    engine::GameObject* input_ = nullptr;
    engine::GameObject* screen = nullptr;

    // Input and Screen are siblings, and Screen is made second, so it lies above Input where the
    // two overlap. The closing frame runs before a test sends its first press.
    void BuildHud() {
        hud = &MakeCanvas("HUD");
        input_ = &MakeBox(*hud, "Input", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        input_->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0}); // invisible, still hit
        AddProbe(*input_);
        // With anchors, pivot and position at zero the box spans 0 to 200 by 0 to 150. A press at
        // (50, 50) is inside it, while (300, 250) finds only the input surface.
        screen = &MakeBox(*hud, "Screen", {0, 0}, {0, 0}, {0, 0}, {200, 150}, {0, 0});
        AddProbe(*screen);
        world.Frame();
    }
};

// The whole log is compared, so this also shows that Input hears nothing of the first tap and
// Screen nothing of the second.
TEST_F(RoutingTest, AScreenAboveTheInputSurfaceTakesThePressOnlyWhereItLies) {
    BuildHud();
    Tap({50, 50});
    Tap({300, 250});
    EXPECT_EQ(log,
              (Log{"Screen.Down", "Screen.Up", "Screen.Click", "Input.Down", "Input.Up", "Input.Click"}));
}

TEST_F(RoutingTest, HitsFollowDrawOrderAcrossCanvasesBySortingOrder) {
    // If the order of creation decided, the HUD made afterwards would take the press, since its
    // input surface covers the same point.
    auto& top = MakeCanvas("Popup", 10); // made first, drawn last
    AddProbe(MakeBox(top, "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}));
    BuildHud();
    Tap({200, 150});
    EXPECT_EQ(log.front(), "Popup.Down");
}

TEST_F(RoutingTest, TheDrawOrderFollowsCanvasesSwitchedOnAndOffAndNewSortingOrders) {
    auto& low = MakeCanvas("Low", 1);
    AddProbe(MakeBox(low, "Low", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}));
    auto& high = MakeCanvas("High", 2);
    AddProbe(MakeBox(high, "High", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}));
    // The steps build on one another and must run in this order: the last one raises Low to 3
    // while High, switched on again by the step before, still sorts at 2.
    const struct {
        const char* change;
        std::function<void()> make;
        const char* takesThePress;
    } steps[] = {
        {"as made", [] {}, "High.Down"},
        {"the top one switched off", [&] { high.SetActive(false); }, "Low.Down"},
        {"and on again", [&] { high.SetActive(true); }, "High.Down"},
        {"the lower one sorted above", [&] { low.GetComponent<engine::Canvas>()->SortingOrder(3); },
         "Low.Down"},
    };
    for (const auto& step : steps) {
        step.make();
        // Clearing makes front() the first event of this step's tap. The ASSERT has to come before
        // it, because front() on an empty vector is undefined.
        log.clear();
        Tap({200, 150});
        ASSERT_FALSE(log.empty()) << step.change;
        EXPECT_EQ(log.front(), step.takesThePress) << step.change;
    }
}

TEST_F(RoutingTest, ElementsThatDoNotTakeHitsLetThePressThrough) {
    BuildHud();
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each case takes Screen out of hit testing by a different switch, and the press at (50, 50)
    // must then reach the input surface beneath it.
    const Case cases[] = {
        {"raycast target off", [&] { screen->GetComponent<engine::Image>()->RaycastTarget(false); }},
        {"canvas group not blocking",
         [&] { screen->AddComponent<engine::CanvasGroup>()->BlocksRaycasts(false); }},
        {"inactive", [&] { screen->SetActive(false); }},
    };
    for (const auto& c : cases) {
        // The cases share one Screen, so what an earlier one changed is undone first. A
        // CanvasGroup left behind would keep blocking off and make the next case pass for the
        // wrong reason.
        screen->SetActive(true);
        screen->GetComponent<engine::Image>()->RaycastTarget(true);
        if (auto* g = screen->GetComponent<engine::CanvasGroup>())
            scene.Destroy(*g);
        world.Frame();
        c.make();
        log.clear();
        Tap({50, 50});
        EXPECT_EQ(log.front(), "Input.Down") << c.name;
    }
}

// Input lies under the first release yet logs nothing. Leaving the pressed control costs the click
// only if the pointer is still elsewhere at the release, as the second half shows.
TEST_F(RoutingTest, TheReleaseGoesToThePressedControlAndIsAClickOnlyOverIt) {
    BuildHud();
    Press({50, 50});
    MoveTo({300, 250}); // over the input surface now; no drag handler, so no drag
    Release({300, 250});
    EXPECT_EQ(log, (Log{"Screen.Down", "Screen.Up"}));

    log.clear();
    Press({50, 50});
    MoveTo({300, 250});
    MoveTo({60, 60}); // back over it
    Release({60, 60});
    EXPECT_EQ(log, (Log{"Screen.Down", "Screen.Up", "Screen.Click"}));
}

// Item has no drag handler, but its parent List has one, so the drag goes to List. Item is let go
// as soon as that drag begins, and the later release gives it neither a second Up nor a Click.
TEST_F(RoutingTest, ADragOfAnotherObjectReleasesThePressedOneAtOnceWithoutAClick) {
    auto& canvas = MakeCanvas("Canvas");
    auto& list = MakeBox(canvas, "List", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    list.AddComponent<uitest::DragProbe>(log);
    auto& item = MakeBox(list, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    AddProbe(item);
    world.Frame();
    Press({200, 150});
    // Moving 4 units from the press starts nothing. At 30 units the drag begins, and that same
    // move also delivers the one List.Drag in the expected log.
    MoveTo({204, 150}); // under the threshold
    MoveTo({230, 150});
    Release({230, 150});
    EXPECT_EQ(log, (Log{"Item.Down", "List.BeginDrag", "Item.Up", "List.Drag", "List.EndDrag"}));
}

// Here the pressed object and the dragged object are the same, so the drag does not cancel the
// press. The box reaches from 100 to 300, which keeps the release at 225 over it, and the click
// comes between up and end.
TEST_F(RoutingTest, AButtonKeepsItsClickWhenItIsDraggedItselfAndReportsTheDrag) {
    auto& canvas = MakeCanvas("Canvas");
    auto& go = MakeBox(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* button = go.AddComponent<engine::Button>();
    Log events;
    button->OnPointerDownEvent.Add([&](const engine::PointerEventData&) { events.push_back("down"); });
    button->OnBeginDragEvent.Add([&](const engine::PointerEventData&) { events.push_back("begin"); });
    // The delta is measured from the previous move, not from the press: 200 to 220 gives 20, then
    // 220 to 225 gives 5. The first drag reports the full 20, with no threshold taken off.
    button->OnDragEvent.Add([&](const engine::PointerEventData& d) {
        events.push_back("drag " + std::to_string(int(d.delta.x)));
    });
    button->OnEndDragEvent.Add([&](const engine::PointerEventData&) { events.push_back("end"); });
    button->OnPointerUpEvent.Add([&](const engine::PointerEventData&) { events.push_back("up"); });
    button->OnClick.Add([&] { events.push_back("click"); });
    world.Frame();
    Press({200, 150});
    MoveTo({220, 150});
    MoveTo({225, 150});
    Release({225, 150});
    EXPECT_EQ(events, (Log{"down", "begin", "drag 20", "drag 5", "up", "click", "end"}));
}

TEST_F(RoutingTest, ANonInteractableButtonSwallowsThePressButRaisesNothing) {
    BuildHud();
    auto& go = MakeBox(*hud, "Buy", {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1});
    auto* button = go.AddComponent<engine::Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    world.Frame();

    // The button's own flag is tested first, then the flag of a CanvasGroup on the same object.
    // Either one alone is enough to stop the click.
    button->Interactable(false);
    Tap({350, 250});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty()); // the input surface below got nothing either

    // The button's own flag goes back on, so only the group can hold back the next click.
    button->Interactable(true);
    go.AddComponent<engine::CanvasGroup>()->Interactable(false);
    Tap({350, 250});
    EXPECT_EQ(clicks, 0);

    // With both flags on the count becomes exactly 1, which also shows that the two refused taps
    // were not kept and delivered later.
    go.GetComponent<engine::CanvasGroup>()->Interactable(true);
    Tap({350, 250});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, ATogglesClickFlipsItAndShowsItsCheckMark) {
    auto& canvas = MakeCanvas("Canvas");
    auto& go = MakeBox(canvas, "Toggle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& check = MakeBox(go, "Check", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The check mark stretches over the whole toggle. With its raycast target off, the taps land
    // on the toggle's own box.
    check.GetComponent<engine::Image>()->RaycastTarget(false);
    auto* toggle = go.AddComponent<engine::Toggle>();
    toggle->CheckGraphic(check.GetComponent<engine::Image>());
    std::vector<bool> values;
    toggle->OnValueChanged.Add([&](bool v) { values.push_back(v); });
    world.Frame();
    EXPECT_FALSE(check.GetComponent<engine::Image>()->Enabled());
    Tap({200, 150});
    Tap({200, 150});
    // The two taps report true and then false. This call turns the toggle on again without adding
    // a third value, but the check mark must still follow.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check.GetComponent<engine::Image>()->Enabled());
}

// Both fingers go down in one frame on different controls and lift in the opposite order. Each
// control still gets its own Down, Up and Click.
TEST_F(RoutingTest, EachFingerIsItsOwnPointerAndThePinchFingersPressNothing) {
    BuildHud();
    input.PushTouchDown(1, {50, 50});
    input.PushTouchDown(2, {300, 250});
    world.Frame();
    input.PushTouchUp(2, {300, 250});
    world.Frame();
    input.PushTouchUp(1, {50, 50});
    world.Frame();
    EXPECT_EQ(log,
              (Log{"Screen.Down", "Input.Down", "Input.Up", "Input.Click", "Screen.Up", "Screen.Click"}));

    log.clear();
    // The pointer rests over the input surface, so a press made by the pinch would show up in the
    // log as Input.Down.
    input.PushPointerMove({300, 250});
    input.PushPinchModifier(true);
    input.PushWheel(1);
    world.Frame();
    // Letting go of the modifier ends the pinch. The frames after it give a stray release or click
    // the chance to be logged before the check.
    input.PushPinchModifier(false);
    world.Frame();
    world.Frame();
    EXPECT_TRUE(log.empty());
}

} // namespace
