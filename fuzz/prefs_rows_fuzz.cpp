// The preferences store reading a save another program has written into: rows of any type code and
// any SQLite value (integers of any size, reals, NaN-free or not, text with any bytes, blobs,
// NULL), put in behind the table's checks. Opening, listing and the typed reads must neither crash
// nor hand back a value of the wrong type: a get of a row that is not of the asked type, or out of
// its range, gives the default.
//
// Input: a sequence of rows, each  [type code: 1 byte, signed] [value kind: 1 byte]
// [length: 1 byte] [payload: length bytes]; the key is the row's index.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path Dir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "bt-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        engine::log::Mute(true);
        return fs::path(pattern);
    }();
    return dir;
}

std::uint64_t Bytes(const std::uint8_t* p, std::size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, std::min<std::size_t>(n, sizeof v));
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Dir();
    std::error_code ec;
    fs::remove(dir / "prefs.db", ec);
    {
        // The store makes the file with its table.
        auto made = engine::PrefsStore::Open(dir);
        if (!made.store)
            std::abort();
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / "prefs.db").c_str(), &db) != SQLITE_OK)
        std::abort();
    sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    int rows = 0;
    for (std::size_t at = 0; at + 3 <= size && rows < 64; ++rows) {
        const int type = static_cast<std::int8_t>(data[at]);
        const int kind = data[at + 1] % 5;
        const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
        const std::uint8_t* payload = data + at + 3;
        at += 3 + length;
        const std::string key = "k" + std::to_string(rows);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        switch (kind) {
        case 0:
            sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(Bytes(payload, length)));
            break;
        case 1: {
            double d = 0;
            const std::uint64_t bits = Bytes(payload, length);
            std::memcpy(&d, &bits, sizeof d);
            sqlite3_bind_double(insert, 3, d);
            break;
        }
        case 2:
            sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(payload), static_cast<int>(length),
                              SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(insert, 3, payload, static_cast<int>(length), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    auto opened = engine::PrefsStore::Open(dir);
    if (!opened.store)
        return 0; // refused, and said why
    engine::PrefsStore& store = *opened.store;
    for (const engine::PrefsEntry& e : store.List()) {
        if (!store.HasKey(e.key))
            std::abort();
        const int i = store.GetInt(e.key, 7);
        const float f = store.GetFloat(e.key, 7.5f);
        const std::string s = store.GetString(e.key, "default");
        switch (e.type) {
        case engine::PrefsValueType::Int:
            if (std::to_string(i) != e.value || f != 7.5f || s != "default")
                std::abort();
            break;
        case engine::PrefsValueType::Float:
            if (i != 7 || s != "default")
                std::abort();
            break;
        case engine::PrefsValueType::String:
            if (s != e.value || i != 7 || f != 7.5f)
                std::abort();
            break;
        }
    }
    for (int r = 0; r < rows; ++r) {
        const std::string key = "k" + std::to_string(r);
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
        (void)store.GetString(key);
    }
    return 0;
}
