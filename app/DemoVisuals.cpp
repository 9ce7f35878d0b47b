/*
 * Adds the visible side of the demo: meshes for the existing items, a camera, a pipe, a platform,
 * a circling ball, a fountain and a HUD. AddDemoVisuals finds the items through the object named
 * "Demo", so BuildDemoScene must have run before it; otherwise the items are skipped and the rest
 * is still built. Everything is created inside one scene batch, the HUD included.
 */
#include "app/DemoVisuals.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"

namespace app {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A ball that circles, to show its trail.
class Orbiter final : public engine::Component {
    BT_COMPONENT(Orbiter)
public:
    Vec3 centre{1.5f, 1.0f, 1.5f};
    float radius = 2.2f;

    void Update() override {
        // At 1.6 radians a second a lap takes about 3.9 seconds. Height uses twice the angle, so
        // the ball rises and falls twice per lap, and halving the z radius makes the path 4.4 wide
        // and 2.2 deep. The place is worked out from the clock each frame, so no error adds up.
        const float t = GetWorld().Time().Time() * 1.6f;
        transform().Position(centre +
                             Vec3{std::cos(t) * radius, std::sin(t * 2) * 0.6f, std::sin(t) * radius * 0.5f});
    }
};

// Makes a new material on each call, so changing one, as is done for the pipe's transparency,
// leaves the other objects alone.
std::shared_ptr<engine::Material> Lit(const char* name, Color c) {
    return std::make_shared<engine::Material>(name, c);
}

// Reuses a rect transform the object already has and adds one only when there is none.
engine::RectTransform& Rect(engine::GameObject& go) {
    auto* rt = go.GetComponent<engine::RectTransform>();
    return rt ? *rt : *go.AddComponent<engine::RectTransform>();
}

void AddHud(engine::Scene& scene) {
    auto& canvasGo = scene.CreateGameObject("Demo HUD");
    canvasGo.AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo.AddComponent<engine::Canvas>();
    auto* scaler = canvasGo.AddComponent<engine::CanvasScaler>();
    // The positions and sizes below are chosen for this portrait reference of 1080 by 1920.
    scaler->ReferenceResolution({1080, 1920});
    scaler->MatchWidthOrHeight(1);
    (void)canvas;

    auto& title = scene.CreateGameObject("Title", &canvasGo);
    Rect(title).Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 140});
    auto* text = title.AddComponent<engine::Text>();
    // The tags split the title into a bold and a coloured part within a single text component.
    text->SetText("<b>bounce</b><color=#FFD23F>track</color>");
    text->Style().fontSize = 110;
    text->Style().outlineWidth = 4;
    text->Style().outlineColor = {0.1f, 0.05f, 0.2f, 1};

    auto& bar = scene.CreateGameObject("Progress", &canvasGo);
    Rect(bar).Set({0.1f, 0}, {0.9f, 0}, {0.5f, 0}, {0, 120}, {0, 40});
    bar.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
    auto& fill = scene.CreateGameObject("Fill", &bar);
    Rect(fill).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
    auto* fillImage = fill.AddComponent<engine::Image>();
    fillImage->SetColor({0.3f, 0.85f, 0.45f, 1});
    fillImage->Type(engine::ImageType::Filled);
    // A fixed 62 percent for show; nothing here ties the bar to real progress.
    fillImage->FillAmount(0.62f);

    // The object name, not the label's text, is what a scripted click matches: "Add Ball@2" would
    // find this button. No click handler is attached here, so the price on the label is only text.
    auto& button = scene.CreateGameObject("Add Ball", &canvasGo);
    Rect(button).Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 220}, {420, 150});
    button.AddComponent<engine::Image>()->SetColor({0.95f, 0.55f, 0.15f, 1});
    button.AddComponent<engine::Button>();
    auto& label = scene.CreateGameObject("Label", &button);
    Rect(label).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* l = label.AddComponent<engine::Text>();
    l->SetText("ADD BALL  $50");
    l->Style().fontSize = 56;
}

} // namespace

void AddDemoVisuals(engine::World& world) {
    auto& scene = world.GetScene();
    // Stays open until EndBatch at the end of the function; a return added in between would have
    // to close it too.
    scene.BeginBatch();

    auto& camera = scene.CreateGameObject("Main Camera");
    camera.transform().Position({1.5f, 3.2f, -8.5f});
    camera.transform().EulerAngles({14, 0, 0});

    // One sphere and one box are shared by the items; the circling ball uses the same sphere.
    const auto sphere = engine::Mesh::Sphere();
    const auto box = engine::Mesh::Box();
    const Color palette[] = {{0.93f, 0.27f, 0.33f, 1},
                             {0.25f, 0.6f, 0.95f, 1},
                             {0.98f, 0.78f, 0.2f, 1},
                             {0.35f, 0.8f, 0.45f, 1},
                             {0.7f, 0.4f, 0.9f, 1}};
    // Find gives null when the demo scene was not built.
    if (engine::GameObject* demo = scene.Find("Demo")) {
        int i = 0;
        for (const auto& item : demo->Children()) {
            // Even places become balls and odd ones blocks. While Children() keeps the order of
            // creation, the balls are also the items BuildDemoScene made bob. Colours repeat after
            // five: item 6 takes the second one.
            const bool ball = i % 2 == 0;
            auto mat = Lit(ball ? "Ball" : "Block", palette[i % 5]);
            item->AddComponent<engine::MeshRenderer>(ball ? sphere : box, mat);
            item->transform().LocalScale(Vec3(ball ? 0.7f : 0.55f));
            ++i;
        }
    }

    // A pipe above and a slab below, from the procedural shapes.
    auto& pipe = scene.CreateGameObject("Pipe");
    pipe.transform().Position({1.5f, 5.2f, 1.5f});
    // A quarter turn about z lays the pipe's y axis, the one stretched to 4.5, along x.
    pipe.transform().EulerAngles({0, 0, 90});
    pipe.transform().LocalScale({0.9f, 4.5f, 0.9f});
    auto pipeMat = Lit("Pipe", {0.8f, 0.9f, 1.0f, 0.45f});
    // Goes with the alpha of 0.45 above, so that the pipe can be seen through.
    pipeMat->Transparent(true);
    pipe.AddComponent<engine::MeshRenderer>(engine::Mesh::Tube(0.8f), pipeMat);

    auto& slab = scene.CreateGameObject("Platform");
    slab.transform().Position({1.5f, -1.6f, 1.5f});
    slab.transform().EulerAngles({0, 0, -8});
    slab.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Extrude({{-2.6f, -0.15f}, {2.6f, -0.15f}, {2.6f, 0.15f}, {-2.6f, 0.15f}}, 1.2f),
        Lit("Platform", {0.3f, 0.32f, 0.4f, 1}));
    slab.AddComponent<engine::Outline>();

    auto& orbiter = scene.CreateGameObject("Orbiting Ball");
    // No start position is set because Orbiter overwrites it on each update.
    orbiter.AddComponent<Orbiter>();
    orbiter.AddComponent<engine::MeshRenderer>(sphere, Lit("Ball", {1, 0.45f, 0.2f, 1}));
    orbiter.transform().LocalScale(Vec3(0.6f));
    auto* trail = orbiter.AddComponent<engine::TrailRenderer>();
    trail->Time(0.6f);
    trail->StartWidth(0.35f);
    // Colour runs from yellow to red while the separate alpha keys go from 0.9 to 0, so the trail
    // fades out instead of ending abruptly.
    trail->ColorGradient(
        engine::Gradient({{{1, 0.8f, 0.3f, 1}, 0}, {{1, 0.2f, 0.1f, 1}, 1}}, {{0.9f, 0}, {0, 1}}));
    auto& value = scene.CreateGameObject("Value", &orbiter);
    // Negative z is the camera's side, so the number sits in front of the ball. As a child it
    // takes on the 0.6 scale, which makes the real offset about 0.31.
    value.transform().LocalPosition({0, 0, -0.52f});
    auto* tm = value.AddComponent<engine::TextMesh>();
    tm->Text("8");
    tm->Style().fontSize = 0.8f;
    tm->Style().bold = true;

    auto& fountain = scene.CreateGameObject("Fountain");
    fountain.transform().Position({1.5f, -1.4f, 1.5f});
    // Turns the local z axis to point straight up.
    fountain.transform().EulerAngles({-90, 0, 0});
    auto* ps = fountain.AddComponent<engine::ParticleSystem>();
    ps->Main().loop = true;
    ps->Main().playOnAwake = true;
    ps->Main().startSpeed = 4;
    ps->Main().startLifetime = 1.2f;
    ps->Main().gravityModifier = 0.4f;
    ps->Main().startColor = {1, 0.9f, 0.4f, 0.9f};
    // With a lifetime of 1.2 seconds this keeps about 48 particles alive.
    ps->Emission().rateOverTime = 40;
    ps->Shape().radius = 0.2f;
    ps->Shape().angle = 20;

    AddHud(scene);
    scene.EndBatch();
}

} // namespace app
