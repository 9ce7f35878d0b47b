// Records read outside scene files (the configuration): maps keyed by enum names, flag sets, optional
// values, fixed-size arrays, asset paths, domain rules, reading over values already held, and the
// order of a record's faults.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/AssetPath.h"
#include "engine/reflect/FieldList.h"

namespace recordtest {
namespace {

// Serves as the key type of Settings::Entries, where the JSON object's keys are these names.
enum class eKind { Default = 0, Special = 1 };
// The argument only selects the overload for this enum; its value is unused. The order of the
// names is also their order in the message for an unknown key: "Default", then "Special".
constexpr auto EnumNames(eKind) {
    return std::array{engine::EnumName{eKind::Default, "Default"},
                      engine::EnumName{eKind::Special, "Special"}};
}

// Each value is a separate bit, so a set of them fits in one eZoom: Dolly and Perspective together
// are 1 + 4 = 5, which is no named value of its own.
enum class eZoom { Dolly = 1, Ortho = 2, Perspective = 4 };
constexpr auto EnumNames(eZoom) {
    using enum eZoom;
    return std::array{engine::EnumName{Dolly, "Dolly"}, engine::EnumName{Ortho, "Ortho"},
                      engine::EnumName{Perspective, "Perspective"}};
}
// Makes the engine read and write eZoom as a list of names. A single name is then refused: "Ortho"
// outside a list is one of the fault cases below.
constexpr bool IsFlagEnum(eZoom) {
    return true;
}

struct Entry {
    int Amount = 1;
    eKind Key = eKind::Default; // filled from the map key once read
    // Key is not described, so it is neither read from an entry nor written with it; the map key
    // already carries it. AtLeast(0) accepts 0 itself and refuses -1.
    static void Fields(engine::FieldList<Entry>& f) { f.Add("Amount", &Entry::Amount).AtLeast(0); }
};

// The defaults matter to the tests: Limit starts with a value so that null has something to clear,
// and Zoom starts as Ortho so that a read which added flags instead of replacing them would show.
struct Settings {
    std::map<eKind, Entry> Entries;
    eZoom Zoom = eZoom::Ortho;
    std::optional<float> Limit = 3.0f;
    std::array<int, 2> Pair{7, 8};
    engine::AssetPath Material;
    std::vector<int> Prices;
    float Speed = 1;
    // Counts the calls of the hook below and is not a described field, so JSON cannot set it.
    int reads = 0;

    // The engine calls this once the values are in place. It relies on Entries being complete,
    // since it copies each map key into its entry; the loop takes entries by reference so that the
    // map itself changes.
    void OnFieldsRead() {
        ++reads;
        for (auto& [key, entry] : Entries)
            entry.Key = key;
    }
    // The order of these calls is the order in which faults are reported, so moving Speed behind
    // Prices would break the last but one fault case.
    static void Fields(engine::FieldList<Settings>& f) {
        // Above is strict: 0 is refused here, while AtLeast(0) would accept it.
        f.Add("Speed", &Settings::Speed).Above(0);
        f.Add("Entries", &Settings::Entries);
        f.Add("Zoom", &Settings::Zoom);
        f.Add("Limit", &Settings::Limit);
        f.Add("Pair", &Settings::Pair);
        f.Add("Material", &Settings::Material);
        // NonEmpty judges the list and reports at /Prices; EachAtLeast judges the elements and
        // reports each with its index, so [3, -1, -2] gives faults at /Prices/1 and /Prices/2.
        f.Add("Prices", &Settings::Prices).NonEmpty().EachAtLeast(0);
    }
};

struct Read {
    std::vector<engine::json::Error> errors;
    bool ok = false;
    // Reads onto out as it stands, without resetting it, which is what the test of held values
    // depends on. The parsed document lives only as long as the constructor; errors is a member so
    // that it can be examined afterwards.
    Read(const char* text, Settings& out) {
        const auto doc = engine::json::Json::parse(text);
        ok = engine::ReadValue(engine::json::Cursor(doc, "settings.json", errors), out);
    }
    // Joins path and message into one string so that a whole list can be compared at once. The
    // file name is left out and checked separately.
    std::vector<std::string> Faults() const {
        std::vector<std::string> out;
        for (const auto& e : errors)
            out.push_back(e.path + ": " + e.message);
        return out;
    }
};

TEST(RecordReadTest, ReadsEveryNewKindOfFieldAndWritesItBack) {
    Settings s;
    const Read r(R"({"Entries": {"Special": {"Amount": 5}, "Default": {}}, "Zoom": ["Dolly", "Perspective"],
                   "Limit": null, "Pair": [20, 30], "Material": "materials/Ball 2", "Prices": [0, 4]})",
                 s);
    // The streamed text is evaluated only when the assertion fails, so a good read does not index
    // the empty fault list.
    ASSERT_TRUE(r.ok) << r.Faults()[0];
    ASSERT_EQ(s.Entries.size(), 2u);
    EXPECT_EQ(s.Entries.at(eKind::Special).Amount, 5);
    EXPECT_EQ(s.Entries.at(eKind::Default).Amount, 1) << "an entry's own defaults fill what it leaves out";
    EXPECT_EQ(s.Entries.at(eKind::Special).Key, eKind::Special) << "the hook ran with the values in place";
    EXPECT_EQ(s.reads, 1);
    // Dolly is 1 and Perspective 4. The default Ortho, 2, must be gone; had it been kept, the
    // result would be 7.
    EXPECT_EQ(static_cast<int>(s.Zoom), 5);
    EXPECT_FALSE(s.Limit.has_value()) << "null clears a default that holds a value";
    EXPECT_EQ(s.Pair, (std::array<int, 2>{20, 30}));
    EXPECT_EQ(s.Material.path, "materials/Ball 2");

    const auto written = engine::WriteValue(s);
    EXPECT_EQ(written["Entries"]["Special"]["Amount"], 5);
    EXPECT_EQ(written["Zoom"], engine::json::Json::array({"Dolly", "Perspective"}));
    EXPECT_TRUE(written["Limit"].is_null());
    EXPECT_EQ(written["Material"], "materials/Ball 2");
    // The second read starts from plain defaults, so the values compared below can only have come
    // from the written text.
    Settings again;
    const auto text = written.dump();
    ASSERT_TRUE(Read(text.c_str(), again).ok);
    EXPECT_EQ(again.Entries.at(eKind::Special).Amount, 5);
    EXPECT_EQ(again.Zoom, s.Zoom);
    EXPECT_EQ(again.Pair, s.Pair);
}

TEST(RecordReadTest, ReadsOverTheValuesHeldAndLeavesThemWhole) {
    Settings s;
    s.Speed = 9;
    s.Prices = {1};
    ASSERT_TRUE(Read(R"({"Zoom": []})", s).ok);
    EXPECT_EQ(s.Speed, 9) << "a field left out keeps the value held, not the type's default";
    EXPECT_EQ(s.Prices, std::vector<int>{1});
    EXPECT_EQ(static_cast<int>(s.Zoom), 0) << "an empty list is no flag";
    EXPECT_EQ(s.Limit, 3.0f);

    // Speed is valid and is described before Pair, yet it must not be stored, because Pair holds
    // one value where two are needed.
    EXPECT_FALSE(Read(R"({"Speed": 2, "Pair": [1]})", s).ok);
    EXPECT_EQ(s.Speed, 9) << "a record with any fault changes nothing";
}

// faults is the complete list in the order expected, so an extra or missing fault fails the case
// as well.
struct FaultCase {
    const char* json;
    std::vector<std::string> faults;
};

TEST(RecordReadTest, EveryFaultNamesItsPathAndWhatWasExpected) {
    // The first case has two faults in one text: reading must go on after the unknown key "Gem"
    // and still reach the bad amount under "Special".
    const FaultCase cases[] = {
        {R"({"Entries": {"Gem": {}, "Special": {"Amount": -1}}})",
         {"/Entries/Gem: unknown key \"Gem\", expected one of \"Default\", \"Special\"",
          "/Entries/Special/Amount: expected a value of at least 0, found -1"}},
        {R"({"Zoom": ["Ortho", "Fisheye"]})",
         {"/Zoom/1: expected one of \"Dolly\", \"Ortho\", \"Perspective\", found \"Fisheye\""}},
        {R"({"Zoom": "Ortho"})", {"/Zoom: expected a list of flag names, found a string"}},
        {R"({"Pair": [1, 2, 3]})", {"/Pair: expected an array of 2 values, found an array of 3"}},
        {R"({"Pair": [1, 2.5]})", {"/Pair/1: expected an integer, found 2.5"}},
        {R"({"Limit": "high"})", {"/Limit: expected a number, found a string"}},
        {R"({"Material": "/etc/passwd"})",
         {"/Material: expected an asset path inside the content folder (relative, without \"..\"), found "
          "\"/etc/passwd\""}},
        {R"({"Material": "materials/../../secret"})",
         {"/Material: expected an asset path inside the content folder (relative, without \"..\"), found "
          "\"materials/../../secret\""}},
        {R"({"Prices": []})", {"/Prices: expected a non-empty value"}},
        {R"({"Prices": [3, -1, -2]})",
         {"/Prices/1: expected a value of at least 0, found -1",
          "/Prices/2: expected a value of at least 0, found -2"}},
        {R"({"Speed": 0})", {"/Speed: expected a value above 0.0, found 0.0"}},
        // Unknown names first, then the fields in the order they are described (Speed before Prices),
        // whatever the order of the JSON object.
        {R"({"Prices": [-1], "Bogus": 1, "Speed": -1})",
         {"/Bogus: unknown field \"Bogus\" of record", "/Speed: expected a value above 0.0, found -1.0",
          "/Prices/0: expected a value of at least 0, found -1"}},
        {R"([1])", {"/: expected an object, found an array"}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh settings for each case, so that no case sees values from the one before it.
        Settings s;
        const Read r(c.json, s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.Faults(), c.faults);
        // Guards the index below. This check is fatal, so an empty list here ends the whole test
        // and the remaining cases do not run.
        ASSERT_FALSE(r.errors.empty());
        EXPECT_EQ(r.errors[0].file, "settings.json");
    }
}

TEST(AssetPathTest, RelativePathsAndNoneAreAccepted) {
    // "a..b/c" is accepted because its two dots are part of a longer name; only a segment that is
    // exactly ".." leads upwards. The empty text stands for no asset and is valid too.
    for (const char* text : {"", "materials/Ball", "a..b/c", "templates/FPS Counter"}) {
        SCOPED_TRACE(text);
        engine::AssetPath p;
        std::vector<engine::json::Error> errors;
        // Assigning the text makes a JSON string of it and parses nothing, so backslashes need
        // only the C++ escaping.
        const engine::json::Json doc = text;
        EXPECT_TRUE(engine::ReadValue(engine::json::Cursor(doc, "x.json", errors), p));
        EXPECT_EQ(p.path, text);
        EXPECT_EQ(p.Empty(), std::string(text).empty());
    }
    // "a/.." is refused although it would end up inside the folder again: the rule looks at the
    // segments, not at where the path leads. Drive letters and backslash forms are refused as
    // well.
    for (const char* text : {"..", "../x", "a/..", "C:/x", "\\\\server\\x", "a\\..\\b"}) {
        SCOPED_TRACE(text);
        engine::AssetPath p;
        std::vector<engine::json::Error> errors;
        const engine::json::Json doc = text;
        EXPECT_FALSE(engine::ReadValue(engine::json::Cursor(doc, "x.json", errors), p));
        EXPECT_TRUE(p.Empty());
    }
}

} // namespace
} // namespace recordtest
