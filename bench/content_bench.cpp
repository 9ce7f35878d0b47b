// Content files: reading and checking a template once against building copies of it. A copy
// should cost a small fraction of a read (no JSON is touched per copy).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/SceneFile.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"
#include "tests/support/AllocCounter.h"

namespace {

// Covers the different kinds of field a read has to convert: a number, a vector, a layer mask, one
// object reference and a list of them.
class Body final : public engine::Component {
    BT_COMPONENT(Body)
public:
    float m_Mass = 1;
    engine::Vec3 m_Velocity{0, 0, 0};
    engine::LayerMask m_Mask;
    engine::Ref<engine::GameObject> m_Trail;
    std::vector<engine::Ref<engine::GameObject>> m_Points;
};

class Label final : public engine::Component {
    BT_COMPONENT(Label)
public:
    std::string m_Text;
    engine::Color m_Colour;
};

// The field names given here are the keys used in the JSON of kBall and LevelText, so a rename has
// to be made in both places. Each benchmark calls this before reading any text, because the
// components are looked up in the registry.
void Register(engine::ComponentRegistry& r) {
    r.Register<Body>([](engine::FieldList<Body>& f) {
        f.Add("m_Mass", &Body::m_Mass);
        f.Add("m_Velocity", &Body::m_Velocity);
        f.Add("m_Mask", &Body::m_Mask);
        f.Add("m_Trail", &Body::m_Trail);
        f.Add("m_Points", &Body::m_Points);
    });
    r.Register<Label>([](engine::FieldList<Label>& f) {
        f.Add("m_Text", &Label::m_Text);
        f.Add("m_Colour", &Label::m_Colour);
    });
}

// A ball-sized template: 8 objects, 5 components, references across the tree.
const char* kBall = R"({"objects": [{
  "name": "Ball", "layer": 6, "transform": {"scale": [0.36, 0.36, 0.36]},
  "components": [{"type": "Body", "fields": {"m_Mass": 2, "m_Mask": [6, 7], "m_Trail": "Ball/Trail Normal",
                  "m_Points": ["Ball/Value Root", "Ball/Value Root/Text", "Ball/Trail Fast"]}}],
  "children": [
    {"name": "Trail Normal", "components": [{"type": "Label", "fields": {"m_Text": "normal"}}]},
    {"name": "Trail Fast", "active": false},
    {"name": "Particles", "children": [{"name": "Merge"}, {"name": "Sparks"}]},
    {"name": "Value Root", "transform": {"rotation": [0, 180, 0]}, "children": [
      {"name": "Text", "components": [{"type": "Label", "fields": {"m_Text": "1", "m_Colour": "#FFFFFFFF"}},
                                      {"type": "Label"}, {"type": "Body"}]}]}
  ]}]})";

// Registration stays outside the loop, so a pass times the parsing and checking, plus freeing the
// template and the error list when the loop body ends.
void BM_ReadBallTemplate(benchmark::State& state) {
    engine::ComponentRegistry registry;
    Register(registry);
    for (auto _ : state) {
        std::vector<engine::json::Error> errors;
        auto t = engine::Template::FromText(kBall, "ball.json", registry, errors);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_ReadBallTemplate)->Unit(benchmark::kMicrosecond);

// The template is read once, before the loop, so the timed part is Instantiate alone. Every copy
// goes under one pool object, which lets a single Destroy remove them all.
void BM_InstantiateBallTemplate(benchmark::State& state) {
    engine::ComponentRegistry registry;
    Register(registry);
    std::vector<engine::json::Error> errors;
    auto ball = engine::Template::FromText(kBall, "ball.json", registry, errors);
    engine::World world;
    engine::GameObject* pool = &world.GetScene().CreateGameObject("Pool");
    std::int64_t copies = 0;
    // Taken after the template and the first pool exist, so neither is counted. Later pools are,
    // spread over 1000 copies each.
    const std::size_t before = bt::test::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&ball->Instantiate(world.GetScene(), pool));
        // Keeps the scene from growing with the iteration count, which would make late copies run
        // in a different setting from early ones. A run of 2500 copies clears the pool after the
        // 1000th and the 2000th and ends with 500 still in it.
        if (++copies % 1000 == 0) {
            state.PauseTiming();
            world.GetScene().Destroy(*pool);
            // Flushed while the clock is stopped, so no postponed teardown falls into the timed
            // part.
            world.GetScene().FlushDestroyed();
            pool = &world.GetScene().CreateGameObject("Pool");
            state.ResumeTiming();
        }
    }
    // Includes tearing the copies down again, every 1000.
    state.counters["allocs_per_copy"] =
        static_cast<double>(bt::test::AllocationCount() - before) / static_cast<double>(copies);
}
BENCHMARK(BM_InstantiateBallTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A level-sized scene file: `range(0)` objects under a few groups, three components each.
std::string LevelText(int objects) {
    // The ten groups share the platforms by integer division: 200 gives 20 in each, and 205 would
    // give the same 20. Each platform also has a Detector child, so 200 makes 411 objects in all:
    // 200 platforms, 200 detectors, ten groups and the level.
    std::string text = R"({"objects": [{"name": "Level", "children": [)";
    for (int g = 0; g < 10; ++g) {
        // The comma is written before each element except the first, as JSON allows none after the
        // last. Platform names start again from 0 in each group, so only the path through the
        // group tells them apart.
        text += std::string(g ? "," : "") + R"({"name": "Group )" + std::to_string(g) + R"(", "children": [)";
        for (int i = 0; i < objects / 10; ++i)
            text +=
                std::string(i ? "," : "") + R"({"name": "Platform )" + std::to_string(i) +
                R"(", "components": [{"type": "Body", "fields": {"m_Mass": 3}}, {"type": "Label"}, {"type": "Label"}],
                    "children": [{"name": "Detector"}]})";
        text += "]}";
    }
    return text + "]}]}";
}

// Each pass loads into a new, empty world, so no pass pays for objects left by an earlier one.
// Creating and destroying that world happen with the clock stopped.
void BM_LoadLevel(benchmark::State& state) {
    engine::ComponentRegistry registry;
    Register(registry);
    const std::string text = LevelText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        state.ResumeTiming();
        auto result = engine::LoadSceneText(text, "level.json", registry, world->GetScene());
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        world.reset(); // teardown is not part of loading
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The reading and checking part of BM_LoadLevel alone.
void BM_ReadLevel(benchmark::State& state) {
    engine::ComponentRegistry registry;
    Register(registry);
    const std::string text = LevelText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<engine::json::Error> errors;
        // Uses the same text and sizes as BM_LoadLevel but has no scene to fill, so the gap
        // between the two times is roughly the cost of building the objects.
        auto blueprint = engine::Blueprint::ReadText(text, "level.json", registry, errors);
        benchmark::DoNotOptimize(blueprint);
    }
}
BENCHMARK(BM_ReadLevel)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
