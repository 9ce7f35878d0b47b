/*
 * Supplies the types and the GoogleTest fixture that content tests load JSON against. The
 * fixture's constructor registers the types in a fresh registry and empties the shared hook log
 * before the test body loads anything. Loading looks up a component by its registered name and
 * fills the fields described here, while the recorder types write each hook to the log in the
 * order it runs. Field names, enum names and ranges are quoted in expected error messages, so a
 * change here also touches those tests and their files.
 */
#pragma once
// Component types used by the content-file tests, with their field descriptions, and the fixture
// folder. Every field type the format knows appears on `Everything`.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"

namespace contenttest {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(BT_SOURCE_DIR) / "tests/data/scenes" / name;
}

enum class eMode { Idle = 0, Playing = 1, Paused = 2 };
// The argument only selects the overload for this enum; its value is not used. The order of the
// names matters, as the message for a bad enum value lists them in the same order.
constexpr auto EnumNames(eMode) {
    using enum eMode;
    return std::array{engine::EnumName{Idle, "Idle"}, engine::EnumName{Playing, "Playing"},
                      engine::EnumName{Paused, "Paused"}};
}

struct Haptics {
    bool IsEnabled = true;
    float Cooldown = 0.3f;
    int Kind = 2;
    static void Fields(engine::FieldList<Haptics>& f) {
        f.Add("IsEnabled", &Haptics::IsEnabled);
        f.Add("Cooldown", &Haptics::Cooldown);
        f.Add("Kind", &Haptics::Kind);
    }
};

// A record that holds a reference: resolved like any other, inside lists too.
struct Waypoint {
    engine::Ref<engine::GameObject> Point;
    float Wait = 0;
    static void Fields(engine::FieldList<Waypoint>& f) {
        f.Add("Point", &Waypoint::Point);
        f.Add("Wait", &Waypoint::Wait);
    }
};

// A component type for typed references, which lets a test tell an object that lacks the component
// from an object that does not exist.
class Target : public engine::Component {
    BT_COMPONENT(Target)
public:
    int m_Value = 0;
};

class Everything : public engine::Component {
    BT_COMPONENT(Everything)
public:
    bool m_Flag = false;
    int m_Count = 3;
    float m_Speed = 1.5f;
    std::string m_Label = "none";
    engine::Vec2 m_Size{1, 1};
    engine::Vec3 m_Offset{0, 0, 0};
    engine::Vec4 m_Rect{0, 0, 1, 1};
    engine::Quat m_Turn{1, 0, 0, 0};
    engine::Color m_Tint;
    engine::Color m_HexTint;
    eMode m_Mode = eMode::Idle;
    engine::LayerMask m_Layers;
    engine::LayerMask m_MaskInt;
    engine::Ref<engine::GameObject> m_Point;
    engine::Ref<Target> m_Target;
    std::vector<int> m_Prices;
    std::vector<engine::Ref<engine::GameObject>> m_Path;
    std::vector<eMode> m_Modes;
    std::map<std::string, float> m_Weights;
    Haptics m_Haptics{false, 1.0f, 7}; // differs from a fresh Haptics: fields a file omits keep these
    std::vector<Haptics> m_HapticsList;
    std::vector<Waypoint> m_Waypoints;
    // Not zero, so a default that was kept can be told from a field that was cleared.
    int m_Untouched = 42;
};

// Records its hooks, by object name, into one shared log.
inline std::vector<std::string>& HookLog() {
    // A static local of an inline function is one object for the whole program, so test files that
    // include this header share the log. It is created on first use.
    static std::vector<std::string> log;
    return log;
}

// A base only, not registered itself. The final types below differ in their execution order and
// are the ones a file can name.
class Recorder : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_Buddy;

    void OnLoaded(engine::LoadContext&) override {
        // Writing the buddy's name here shows whether references are resolved by this hook. An
        // object A with buddy B logs "A.OnLoaded buddy=B", and an unset reference logs "none".
        Note(std::string("OnLoaded buddy=") + (m_Buddy ? m_Buddy->Name() : "none"));
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }

private:
    void Note(const std::string& hook) { HookLog().push_back(gameObject().Name() + "." + hook); }
};

class EarlyRecorder final : public Recorder {
    BT_COMPONENT(EarlyRecorder)
public:
    // Runs with a negative order, LateRecorder has a positive one, and PlainRecorder keeps the
    // base's default.
    int ExecutionOrder() const override { return -300; }
};

class PlainRecorder final : public Recorder {
    BT_COMPONENT(PlainRecorder)
};

class LateRecorder final : public Recorder {
    BT_COMPONENT(LateRecorder)
public:
    int ExecutionOrder() const override { return 101; }
};

// A template's main component: one reference set by the file, one gathered when loaded.
class BallLike : public engine::Component {
    BT_COMPONENT(BallLike)
public:
    engine::Ref<engine::GameObject> m_Trail;
    // A reference to the component's own type, so a file can point a BallLike at itself.
    engine::Ref<BallLike> m_Self;
    engine::Ref<Target> m_Text;
    // A count, not a flag, so a test can tell one call of Awake from two.
    int awakeCount = 0;

    void OnLoaded(engine::LoadContext& context) override {
        m_Text = gameObject().FindDeepChild<Target>("Text");
        // Reports the absent child through the context, so it is a load fault instead of a null
        // reference found later.
        if (!m_Text)
            context.Fail("no child \"Text\" with a Target");
    }
    void Awake() override { ++awakeCount; }
};

// Stands for a layout rectangle that UI files write as an object section.
class RectLike : public engine::Component {
    BT_COMPONENT(RectLike)
public:
    engine::Vec2 m_AnchorMin{0, 0};
    engine::Vec2 m_SizeDelta{100, 100};
};

// A template because each recorder's field list has its own type, although m_Buddy is declared
// once in the base.
template <class T>
void AddRecorderFields(engine::FieldList<T>& f) {
    f.Add("m_Buddy", &T::m_Buddy);
}

inline void RegisterTestTypes(engine::ComponentRegistry& r) {
    r.Register<Target>([](engine::FieldList<Target>& f) { f.Add("m_Value", &Target::m_Value); });
    r.Register<Everything>([](engine::FieldList<Everything>& f) {
        using E = Everything;
        f.Add("m_Flag", &E::m_Flag);
        // The one field here with limits: a value of 500 is refused with "expected a value from
        // -100 to 100, found 500".
        f.Add("m_Count", &E::m_Count).Range(-100, 100);
        f.Add("m_Speed", &E::m_Speed);
        f.Add("m_Label", &E::m_Label);
        f.Add("m_Size", &E::m_Size);
        f.Add("m_Offset", &E::m_Offset);
        f.Add("m_Rect", &E::m_Rect);
        f.Add("m_Turn", &E::m_Turn);
        f.Add("m_Tint", &E::m_Tint);
        f.Add("m_HexTint", &E::m_HexTint);
        f.Add("m_Mode", &E::m_Mode);
        f.Add("m_Layers", &E::m_Layers);
        f.Add("m_MaskInt", &E::m_MaskInt);
        f.Add("m_Point", &E::m_Point);
        f.Add("m_Target", &E::m_Target);
        f.Add("m_Prices", &E::m_Prices);
        f.Add("m_Path", &E::m_Path);
        f.Add("m_Modes", &E::m_Modes);
        f.Add("m_Weights", &E::m_Weights);
        f.Add("m_Haptics", &E::m_Haptics);
        f.Add("m_HapticsList", &E::m_HapticsList);
        f.Add("m_Waypoints", &E::m_Waypoints);
        f.Add("m_Untouched", &E::m_Untouched);
    });
    // An instantiated template function serves as the callback, so no lambda is needed.
    r.Register<EarlyRecorder>(AddRecorderFields<EarlyRecorder>);
    r.Register<PlainRecorder>(AddRecorderFields<PlainRecorder>);
    r.Register<LateRecorder>(AddRecorderFields<LateRecorder>);
    // m_Text and awakeCount are not described, so they cannot be set by a file; the hooks fill
    // them.
    r.Register<BallLike>([](engine::FieldList<BallLike>& f) {
        f.Add("m_Trail", &BallLike::m_Trail);
        f.Add("m_Self", &BallLike::m_Self);
    });
    r.Register<RectLike>([](engine::FieldList<RectLike>& f) {
        f.Add("m_AnchorMin", &RectLike::m_AnchorMin);
        f.Add("m_SizeDelta", &RectLike::m_SizeDelta);
    });
    // Links the object key "rect" to the component by its registered name, so the second string
    // must match the type's name.
    r.RegisterSection("rect", "RectLike");
}

struct ContentTest : ::testing::Test {
    // The order of these members matters: scene is taken from world while the fixture is built, so
    // world has to come first.
    engine::ComponentRegistry registry;
    engine::World world;
    engine::Scene& scene = world.GetScene();

    ContentTest() {
        RegisterTestTypes(registry);
        // The log is static and outlives a test, so without this a test would also see the hooks
        // of the one before it.
        HookLog().clear();
    }
};

} // namespace contenttest
