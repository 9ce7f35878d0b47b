// Values, types, deletes and persistence of the preferences store, on a file and in memory.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::PrefsStore;
using engine::PrefsValueType;

// Runs one set of expectations against a store in a scratch directory and a store in memory, with
// Kind as the test parameter. Tests write through Store(), mostly call Reopen() so that a file
// store has to read its values back from disk, and then check with the typed getters. For the
// memory kind Reopen() does nothing after the first call, so the same tests check plain reads
// after writes. The last test leaves the fixture and swaps stores behind the static engine::Prefs
// functions.
enum class Kind { File, Memory };

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter when a
// test fails.
void PrintTo(Kind kind, std::ostream* os) {
    *os << (kind == Kind::File ? "a file store" : "a memory store");
}

class PrefsStoreTest : public testing::TestWithParam<Kind> {
protected:
    // The first open goes through the same path as later ones; m_store is still null then, so the
    // reset does nothing.
    void SetUp() override { Reopen(); }

    // A file store is closed and opened again; a memory store keeps its one instance.
    void Reopen() {
        if (GetParam() == Kind::Memory) {
            // Opening a second memory store here would hand the test an empty one and lose what it
            // had written.
            if (!m_store)
                m_store = PrefsStore::OpenInMemory();
            return;
        }
        // Closed before the same directory is opened again, so the two stores do not overlap and
        // the values must come from the file.
        m_store.reset();
        auto opened = PrefsStore::Open(m_dir.Path());
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.notice, "");
        m_store = std::move(opened.store);
    }

    PrefsStore& Store() { return *m_store; }

private:
    // Declared before m_store, so it is destroyed after it: the store closes while its directory
    // object still exists.
    bt::test::ScratchDir m_dir;
    std::unique_ptr<PrefsStore> m_store;
};

TEST_P(PrefsStoreTest, IntsRoundTrip) {
    for (const int v : {0, 1, -1, 120, INT_MAX, INT_MIN}) {
        Store().SetInt("Coin", v);
        Reopen();
        // The default 7 is not among the values, so a lost entry cannot pass for a stored one, not
        // even for 0.
        EXPECT_EQ(Store().GetInt("Coin", 7), v);
    }
}

TEST_P(PrefsStoreTest, FloatsRoundTripBitForBit) {
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            2.0f, // a whole number stays a float, not an int
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float v : values) {
        Store().SetFloat("Speed", v);
        Reopen();
        // Compared as bit patterns because -0.0f == 0.0f, which would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Store().GetFloat("Speed", 7.0f)),
                  std::bit_cast<std::uint32_t>(v))
            << v;
    }
    // NaN stands apart from the loop: the test asks that it is still NaN, not that its bits are
    // the same.
    Store().SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    EXPECT_TRUE(std::isnan(Store().GetFloat("Speed", 7.0f)));
}

TEST_P(PrefsStoreTest, StringsRoundTripByteForByte) {
    using namespace std::string_literals;
    // The s suffix keeps the length: "nul\0inside"s has 10 characters, where a plain C string
    // would end after 3.
    const std::string values[] = {""s,
                                  "hello"s,
                                  "{\"position\":[1.5,2,3],\"rotation\":[0,0,0,1]}"s,
                                  "caf\xc3\xa9 \xe2\x82\xac"s,
                                  "nul\0inside"s,
                                  "'); DROP TABLE prefs; --"s,
                                  std::string(100000, 'x')};
    for (const auto& v : values) {
        Store().SetString("Text", v);
        Reopen();
        // A stored empty string must come back empty, not as the default given for an absent key.
        EXPECT_EQ(Store().GetString("Text", "default"), v);
    }
}

TEST_P(PrefsStoreTest, AbsentKeysReadAsTheDefault) {
    EXPECT_EQ(Store().GetInt("Missing", 5), 5);
    EXPECT_EQ(Store().GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("Missing", "-1"), "-1");
    // Asked after the three reads, so it also shows that reading with a default does not create
    // the key.
    EXPECT_FALSE(Store().HasKey("Missing"));
}

TEST_P(PrefsStoreTest, AReadOfAnotherTypeGivesTheDefaultAndIsLogged) {
    Store().SetInt("AnInt", 42);
    Store().SetFloat("AFloat", 0.5f);
    // Text that looks like a number: GetInt must still give its default rather than convert it.
    Store().SetString("AString", "42");
    struct Case {
        const char* key;
        PrefsValueType readAs;
        const char* logged; // the stored type, named in the log line
    };
    const Case cases[] = {
        {"AnInt", PrefsValueType::Float, "int"},    {"AnInt", PrefsValueType::String, "int"},
        {"AFloat", PrefsValueType::Int, "float"},   {"AFloat", PrefsValueType::String, "float"},
        {"AString", PrefsValueType::Int, "string"}, {"AString", PrefsValueType::Float, "string"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that a line logged for an earlier case cannot satisfy the
        // search.
        bt::test::LogCapture log;
        switch (c.readAs) {
        case PrefsValueType::Int:
            EXPECT_EQ(Store().GetInt(c.key, -3), -3) << c.key;
            break;
        case PrefsValueType::Float:
            EXPECT_EQ(Store().GetFloat(c.key, -3.5f), -3.5f) << c.key;
            break;
        case PrefsValueType::String:
            EXPECT_EQ(Store().GetString(c.key, "dflt"), "dflt") << c.key;
            break;
        }
        // For the first case the text searched for is "AnInt" holds int, with the quotes around
        // the key.
        EXPECT_NE(log.Text().find(std::string("\"") + c.key + "\" holds " + c.logged), std::string::npos)
            << log.Text();
    }
    // The stored values are untouched by the reads.
    EXPECT_EQ(Store().GetInt("AnInt"), 42);
    EXPECT_EQ(Store().GetFloat("AFloat"), 0.5f);
    EXPECT_EQ(Store().GetString("AString"), "42");
}

TEST_P(PrefsStoreTest, ASetOfAnotherTypeReplacesTheType) {
    Store().SetInt("Key", 3);
    Store().SetString("Key", "three");
    Reopen();
    EXPECT_EQ(Store().GetInt("Key", -1), -1);
    EXPECT_EQ(Store().GetString("Key"), "three");
    // One entry, so the second set replaced the first instead of adding a row under the same key.
    ASSERT_EQ(Store().List().size(), 1u);
    EXPECT_EQ(Store().List()[0].type, PrefsValueType::String);
}

TEST_P(PrefsStoreTest, DeleteOneAndDeleteAll) {
    Store().SetInt("A", 1);
    Store().SetFloat("B", 2);
    Store().SetString("C", "3");
    Store().DeleteKey("B");
    Store().DeleteKey("NotThere"); // deleting an absent key is harmless
    // The deletes must have reached the file, not just the open store.
    Reopen();
    EXPECT_TRUE(Store().HasKey("A"));
    EXPECT_FALSE(Store().HasKey("B"));
    EXPECT_EQ(Store().GetFloat("B", 9), 9);
    EXPECT_TRUE(Store().HasKey("C"));

    Store().DeleteAll();
    Reopen();
    EXPECT_TRUE(Store().List().empty());
    Store().SetInt("A", 5); // the store goes on working after a clear
    EXPECT_EQ(Store().GetInt("A"), 5);
    // Covers the whole sequence: neither the delete of an absent key nor the clear left an error
    // behind.
    EXPECT_EQ(Store().LastError(), "");
}

TEST_P(PrefsStoreTest, KeysAreDataNeverSql) {
    Store().SetInt("Coin", 10);
    Store().SetInt("Gem", 20);
    // Quotes that would end an SQL string, the LIKE wildcards % and _ (as a pattern, Co_n matches
    // Coin), and the empty key, which is a key like the others.
    const char* hostile[] = {"' OR '1'='1", "Coin'; DELETE FROM prefs; --", "%", "Co_n", ""};
    for (const char* key : hostile) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
        // If one of these matched more than itself, Coin or Gem would be gone at the end of the
        // test.
        Store().DeleteKey(key);
    }
    // All are written before the first is read back, so two keys that were confused would show the
    // wrong value.
    for (const char* key : hostile)
        Store().SetString(key, key);
    for (const char* key : hostile)
        EXPECT_EQ(Store().GetString(key), key);
    EXPECT_EQ(Store().GetInt("Coin"), 10);
    EXPECT_EQ(Store().GetInt("Gem"), 20);
}

TEST_P(PrefsStoreTest, ListGivesEveryEntryInKeyOrderAsExactText) {
    // Set out of order, so that order of insertion cannot pass for key order.
    Store().SetString("b", "two words");
    Store().SetInt("a", -7);
    Store().SetFloat("c", 0.1f);
    const auto entries = Store().List();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, PrefsValueType::Int);
    EXPECT_EQ(entries[0].value, "-7");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type, PrefsValueType::String);
    EXPECT_EQ(entries[1].value, "two words");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].type, PrefsValueType::Float);
    // The short text that reads back as the same float, not 0.100000001.
    EXPECT_EQ(entries[2].value, "0.1");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreTest, testing::Values(Kind::File, Kind::Memory),
                         [](const auto& info) { return info.param == Kind::File ? "File" : "Memory"; });

TEST(PrefsFacadeTest, AStandInServesUntilAStoreIsInstalled) {
    engine::Prefs::Use(nullptr);
    engine::Prefs::SetInt("StandIn", 1);
    EXPECT_EQ(engine::Prefs::GetInt("StandIn"), 1);

    auto mine = PrefsStore::OpenInMemory();
    engine::Prefs::Use(mine.get());
    EXPECT_FALSE(engine::Prefs::HasKey("StandIn"));
    engine::Prefs::SetString("Mine", "yes");
    EXPECT_EQ(mine->GetString("Mine"), "yes");

    engine::Prefs::Use(nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("StandIn"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("Mine"));
    engine::Prefs::DeleteAll();
}

} // namespace
