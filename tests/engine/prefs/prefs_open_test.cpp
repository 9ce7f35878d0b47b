// Opening the store: the data folder, damaged files moved aside (never deleted), files that
// cannot be opened left alone, one instance at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every entry of the folder that is not the store, the lock or their companions, by name.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("-damaged-") != std::string::npos)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct Damage {
    const char* name;
    const char* reason; // part of the error and the notice
    std::function<void(const fs::path& dir)> make;
};

// A store whose rows span many pages, written and closed normally.
void MakeBigStore(const fs::path& dir) {
    auto opened = PrefsStore::Open(dir);
    ASSERT_TRUE(opened.store);
    for (int i = 0; i < 400; ++i)
        opened.store->SetString("Key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

const Damage kDamages[] = {
    {"NotADatabase", "is not a database",
     [](const fs::path& d) { WriteFile(d / "prefs.db", std::string(8192, 'z')); }},
    {"NotADatabaseWithItsWal", "is not a database",
     [](const fs::path& d) {
         WriteFile(d / "prefs.db", "SQLite format 2\nnot really");
         WriteFile(d / "prefs.db-wal", std::string(5000, 'w'));
     }},
    {"ForeignTables", "does not hold bouncetrack's preferences",
     [](const fs::path& d) { Sql(d / "prefs.db", "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"AnotherPrefsLayout", "does not hold bouncetrack's preferences",
     [](const fs::path& d) {
         Sql(d / "prefs.db",
             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES "
             "('Coin', '120')");
     }},
    {"DamagedPages", "is damaged",
     [](const fs::path& d) {
         MakeBigStore(d);
         // Scribble over the middle of the file: the header still says SQLite, the b-tree lies.
         std::fstream f(d / "prefs.db", std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(3 * 4096);
         const std::string junk(6000, '\x5a');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
    // A file cut to nothing holds no save; a fresh one starts, and the player is told.
    {"ZeroBytes", "is empty (0 bytes)", [](const fs::path& d) { WriteFile(d / "prefs.db", ""); }},
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class PrefsDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(PrefsDamageTest, TheFileIsMovedAsideIntactAndAFreshStoreStarts) {
    bt::test::ScratchDir dir;
    GetParam().make(dir.Path());
    std::map<std::string, std::string> before; // suffix -> bytes
    for (const char* suffix : {"", "-wal"}) {
        const fs::path p = dir.Path() / (std::string("prefs.db") + suffix);
        if (fs::is_regular_file(p))
            before[suffix] = ReadFile(p);
    }

    auto opened = PrefsStore::Open(dir.Path());
    ASSERT_TRUE(opened.store) << opened.error;
    const std::string file = (dir.Path() / "prefs.db").string();
    EXPECT_NE(opened.error.find(file), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(GetParam().reason), std::string::npos) << opened.error;

    const auto moved = MovedAside(dir.Path());
    ASSERT_FALSE(moved.empty());
    const fs::path aside = moved.front();
    EXPECT_TRUE(std::regex_match(aside.filename().string(), std::regex(R"(prefs-damaged-\d{8}-\d{6}\.db)")))
        << aside;
    EXPECT_NE(opened.notice.find(file), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("moved to " + aside.string()), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("fresh"), std::string::npos) << opened.notice;
    for (const auto& [suffix, bytes] : before) {
        const fs::path p = aside.string() + suffix;
        EXPECT_EQ(ReadFile(p), bytes) << p;
    }

    // The fresh store works and is a healthy file the next time.
    EXPECT_TRUE(opened.store->List().empty());
    opened.store->SetInt("Coin", 50);
    opened.store.reset();
    auto again = PrefsStore::Open(dir.Path());
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.notice, "");
    EXPECT_EQ(again.store->GetInt("Coin"), 50);
    EXPECT_EQ(MovedAside(dir.Path()).size(), moved.size());
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsDamageTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that cannot be opened is not a damaged one: the start is refused, the file left alone.
struct Refusal {
    const char* name;
    const char* reason;
    std::function<void(const fs::path& dir)> make;
    int (*open)(const char*, int) = nullptr; // a stand-in for the file system's answer
};

const Refusal kRefusals[] = {
    {"AFolderInItsPlace", "is a folder",
     [](const fs::path& d) {
         fs::create_directory(d / "prefs.db");
         WriteFile(d / "prefs.db" / "keep.txt", "mine");
     }},
    {"ALinkToADiskThatIsNotMounted", "which is not there",
     [](const fs::path& d) { fs::create_symlink("/mnt/bt-not-mounted/prefs.db", d / "prefs.db"); }},
    {"NoPermission", "cannot be opened for writing (Permission denied)", &MakeBigStore,
     [](const char*, int) {
         errno = EACCES;
         return -1;
     }},
    {"AnIoError", "cannot be opened (Input/output error)", &MakeBigStore,
     [](const char*, int) {
         errno = EIO;
         return -1;
     }},
    // Neither would ever hold a save: a FIFO reads as nothing, /dev/null swallows every write.
    {"AFifoInItsPlace", "is a FIFO, not a save file",
     [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "prefs.db").c_str(), 0600), 0); }},
    {"ALinkToDevNull", "is a device, not a save file",
     [](const fs::path& d) { fs::create_symlink("/dev/null", d / "prefs.db"); }},
    // The journal of a run killed as another user (root), which this one may not write: SQLite
    // would open the save and fail every write after.
    {"AJournalOfAnotherUser", "its journal",
     [](const fs::path& d) {
         MakeBigStore(d);
         WriteFile(d / "prefs.db-wal", "");
     },
     [](const char* path, int flags) {
         if (std::string_view(path).ends_with("-wal")) {
             errno = EACCES;
             return -1;
         }
         return ::open(path, flags);
     }},
};

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        if (e.is_symlink())
            files[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file() && name != "prefs.lock")
            files[name] = ReadFile(e.path());
    }
    return files;
}

class PrefsRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(PrefsRefusalTest, TheStartIsRefusedNamingThePathAndTheFileIsLeftAlone) {
    bt::test::ScratchDir dir;
    GetParam().make(dir.Path());
    const auto before = Snapshot(dir.Path());

    engine::SqlitePrefsStore::Options options;
    options.openForTesting = GetParam().open;
    auto opened = engine::SqlitePrefsStore::Open(dir.Path(), options);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find((dir.Path() / "prefs.db").string()), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(GetParam().reason), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("left as it is"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.notice, "");
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PrefsRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsOpenTest, AReadOnlySaveIsRefusedForAUserWithoutWriteAccess) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file; PrefsRefusalTest.NoPermission stands in for this";
    bt::test::ScratchDir dir;
    MakeBigStore(dir.Path());
    fs::permissions(dir.Path() / "prefs.db", fs::perms::owner_read);
    auto opened = PrefsStore::Open(dir.Path());
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("cannot be opened for writing"), std::string::npos) << opened.error;
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

TEST(PrefsOpenTest, RepeatedDamageNeverOverwritesAnEarlierRescue) {
    bt::test::ScratchDir dir;
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        const std::string bytes = "garbage number " + std::to_string(i) + std::string(4096, '#');
        WriteFile(dir.Path() / "prefs.db", bytes);
        auto opened = PrefsStore::Open(dir.Path());
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_NE(opened.notice, "");
        seen.insert(bytes);
    }
    std::set<std::string> kept;
    for (const auto& p : MovedAside(dir.Path()))
        kept.insert(ReadFile(p));
    EXPECT_EQ(kept, seen);
}

TEST(PrefsOpenTest, ASecondInstanceIsRefusedAndTouchesNothing) {
    bt::test::ScratchDir dir;
    auto first = PrefsStore::Open(dir.Path());
    ASSERT_TRUE(first.store) << first.error;
    first.store->SetInt("Coin", 7);

    auto second = PrefsStore::Open(dir.Path());
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.error.find(dir.Path().string()), std::string::npos) << second.error;
    EXPECT_NE(second.error.find("in use by another running bouncetrack"), std::string::npos) << second.error;
    EXPECT_EQ(second.notice, "");
    EXPECT_TRUE(MovedAside(dir.Path()).empty());

    // The first goes on as before; once it closes, the folder is free again.
    first.store->SetInt("Coin", 8);
    EXPECT_EQ(first.store->GetInt("Coin"), 8);
    first.store.reset();
    auto third = PrefsStore::Open(dir.Path());
    ASSERT_TRUE(third.store) << third.error;
    EXPECT_EQ(third.store->GetInt("Coin"), 8);
}

TEST(PrefsOpenTest, AFreshSaveThatCannotBeCreatedLeavesNothingBehind) {
    bt::test::ScratchDir dir;
    engine::SqlitePrefsStore::Options full;
    full.failCreate = true; // a full disk before the first start
    auto opened = engine::SqlitePrefsStore::Open(dir.Path(), full);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find((dir.Path() / "prefs.db").string() + " cannot be created"), std::string::npos)
        << opened.error;
    for (const char* name : {"prefs.db", "prefs.db.new", "prefs.db.new-journal"})
        EXPECT_FALSE(fs::exists(dir.Path() / name)) << name;

    // Space is back: a plain fresh start, nothing taken for damage.
    auto again = PrefsStore::Open(dir.Path());
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.notice, "");
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

TEST(PrefsOpenTest, AFreshSaveLeftHalfMadeByAKillIsMadeAgain) {
    bt::test::ScratchDir dir;
    WriteFile(dir.Path() / "prefs.db.new", "");
    auto opened = PrefsStore::Open(dir.Path());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.notice, "");
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.db.new"));
    opened.store->SetInt("Coin", 3);
    EXPECT_EQ(opened.store->GetInt("Coin"), 3);
}

// The umask is the process's; put back at the end.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_old;
};

fs::perms Mode(const fs::path& p) {
    return fs::symlink_status(p).permissions() & fs::perms::mask;
}

TEST(PrefsOpenTest, FoldersAre0700AndFiles0600WhateverTheUmask) {
    bt::test::ScratchDir dir;
    const Umask open(0);
    const fs::path data = dir.Path() / "share" / "bouncetrack";
    auto opened = PrefsStore::Open(data);
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->SetInt("Coin", 5);
    std::string error;
    const auto sink = engine::log::AddFile(data / "bouncetrack.log", error);
    ASSERT_TRUE(sink) << error;
    engine::log::RemoveSink(sink);
    for (const fs::path& folder : {dir.Path() / "share", data})
        EXPECT_EQ(Mode(folder), fs::perms::owner_all) << folder;
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.lock", "bouncetrack.log"}) {
        ASSERT_TRUE(fs::exists(data / name)) << name;
        EXPECT_EQ(Mode(data / name), fs::perms::owner_read | fs::perms::owner_write) << name;
    }
}

TEST(PrefsOpenTest, TheLockAndTheLogNeverFollowALink) {
    bt::test::ScratchDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path elsewhere = dir.Path() / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    fs::create_symlink(elsewhere / "planted.lock", data / "prefs.lock");
    fs::create_symlink(elsewhere / "planted.log", data / "bouncetrack.log");

    auto opened = PrefsStore::Open(data);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find((data / "prefs.lock").string()), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("symbolic link"), std::string::npos) << opened.error;

    std::string error;
    EXPECT_FALSE(engine::log::AddFile(data / "bouncetrack.log", error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "a file was created through a link";
}

TEST(PrefsOpenTest, TheDataFolderIsCreated) {
    bt::test::ScratchDir dir;
    const fs::path nested = dir.Path() / "a" / "b" / "bouncetrack";
    auto opened = PrefsStore::Open(nested);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->Path(), nested / "prefs.db");
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.db"));
}

TEST(PrefsOpenTest, AnUnusableFolderIsAnErrorNamingIt) {
    bt::test::ScratchDir dir;
    const fs::path notAFolder = dir.Path() / "file";
    WriteFile(notAFolder, "I am a file");
    struct Case {
        fs::path dataDir;
        const char* says;
    };
    const Case cases[] = {
        {notAFolder, "cannot create the data folder"},
        {notAFolder / "below", "cannot create the data folder"},
        {fs::path(), "no folder for the save"},
    };
    for (const auto& c : cases) {
        auto opened = PrefsStore::Open(c.dataDir);
        EXPECT_FALSE(opened.store);
        EXPECT_NE(opened.error.find(c.says), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(c.dataDir.string()), std::string::npos) << opened.error;
    }
    EXPECT_EQ(ReadFile(notAFolder), "I am a file");
}

// Sets (or, with null, unsets) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(PrefsOpenTest, DefaultDataAndStateDirsFollowXdgThenHome) {
    struct Case {
        const char* variable;
        fs::path (*dir)();
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", engine::DefaultDataDir, "/data/xdg", "/data/xdg/bouncetrack"},
        {"XDG_DATA_HOME", engine::DefaultDataDir, nullptr, "/home/ann/.local/share/bouncetrack"},
        {"XDG_DATA_HOME", engine::DefaultDataDir, "", "/home/ann/.local/share/bouncetrack"},
        // XDG: a relative value is invalid.
        {"XDG_DATA_HOME", engine::DefaultDataDir, "relative/dir", "/home/ann/.local/share/bouncetrack"},
        {"XDG_STATE_HOME", engine::DefaultStateDir, "/state/xdg", "/state/xdg/bouncetrack"},
        {"XDG_STATE_HOME", engine::DefaultStateDir, nullptr, "/home/ann/.local/state/bouncetrack"},
        {"XDG_STATE_HOME", engine::DefaultStateDir, "relative/dir", "/home/ann/.local/state/bouncetrack"},
    };
    for (const auto& c : cases) {
        EnvVar xdg(c.variable, c.xdg);
        EnvVar home("HOME", "/home/ann");
        EXPECT_EQ(c.dir(), fs::path(c.expected)) << c.variable << "=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PrefsOpenTest, TheLogMakesItsMissingFolders0700) {
    bt::test::ScratchDir dir;
    const Umask open(0);
    const fs::path state = dir.Path() / "state" / "bouncetrack";
    std::string error;
    const auto sink = engine::log::AddFile(state / "bouncetrack.log", error);
    ASSERT_TRUE(sink) << error;
    engine::log::RemoveSink(sink);
    for (const fs::path& folder : {dir.Path() / "state", state})
        EXPECT_EQ(Mode(folder), fs::perms::owner_all) << folder;
    EXPECT_EQ(Mode(state / "bouncetrack.log"), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
