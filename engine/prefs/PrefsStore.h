#pragma once
// The platform's preferences store: ints, floats and strings by key, kept in one SQLite file.
// Every value is also kept in memory, so reads never touch the file. Every set is committed when
// it is made (write-through), so a crash or a kill never loses a value that was set and never
// corrupts the file; sets inside a write group are committed together when the group ends. A
// store is used from one thread (the main thread); it checkpoints its journal on a thread of its
// own.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

enum class PrefsValueType { Int, Float, String };

struct PrefsEntry {
    std::string key;
    PrefsValueType type;
    std::string value; // the value as text ("42", "0.5", "hello"); floats in the shortest exact form
};

class PrefsStore {
public:
    struct OpenResult {
        std::unique_ptr<PrefsStore> store; // null when the store cannot be used at all
        std::string error;                 // what was wrong (names the path); set with a null store,
                                           // and also when a damaged file was replaced
        std::string notice;                // what was done to recover (a damaged file moved aside),
                                           // a complete message for the player
    };

    // Opens (or creates) the store in `dataDir`, creating the folder. A damaged file is moved aside
    // with a timestamp and a fresh store is started; a store already held by another running
    // instance is refused.
    static OpenResult Open(const std::filesystem::path& dataDir);
    // Opens the store for a look (a listing): where there is plainly no save (no folder, or a
    // folder without the file), an empty store in memory, so that looking creates nothing;
    // otherwise Open.
    static OpenResult OpenToLook(const std::filesystem::path& dataDir);
    // A store that lives only as long as the object (tests, headless runs without a data folder).
    static std::unique_ptr<PrefsStore> OpenInMemory();

    virtual ~PrefsStore() = default;

    // The longest string value a set accepts; a longer one is refused, and a longer stored one
    // reads as the default.
    static constexpr std::size_t kMaxValueBytes = 1 << 20;

    // Reads of an absent key, or of a key stored with another type, return the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // A set replaces the value and the type of the key, in memory at once. A write the file refuses
    // is logged, kept in LastError and SaveFault, and tried again (see RetryUnsaved); reads go on
    // seeing the value that was set. A string over kMaxValueBytes is refused and changes nothing.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // The type of the key's value when it can be read; nothing when absent or damaged.
    virtual std::optional<PrefsValueType> StoredType(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every entry, ordered by key (the save inspector).
    virtual std::vector<PrefsEntry> List() const = 0;
    virtual std::filesystem::path Path() const = 0;
    // Why the last failed write failed (names the path); empty while every write has been committed.
    virtual std::string LastError() const { return {}; }

    // Sets and deletes made since the store opened.
    virtual long long WriteCount() const { return 0; }

    // Write groups nest; the writes made while any is open are committed in one transaction when
    // the outermost one ends, so a kill leaves either none or all of them. Use PrefsWriteGroup.
    virtual void BeginGroup() {}
    virtual void EndGroup() {}

    // Why saving fails (names the path) while values set are not yet in the file; empty once
    // everything set has been saved.
    virtual std::string SaveFault() const { return {}; }
    // How many keys wait to be saved.
    virtual std::size_t UnsavedCount() const { return 0; }
    // Tries again to save what is waiting (every failed write also retries it); true when nothing
    // is left unsaved. The owner calls it about once a second while SaveFault is set.
    virtual bool RetryUnsaved() { return true; }
    // Raised with true when saving starts failing and with false when everything is saved again.
    Event<bool> OnSaveFaultChanged;
};

// Groups the writes of one game action on `store` for the life of the object.
class PrefsWriteGroup {
public:
    explicit PrefsWriteGroup(PrefsStore& store) : m_store(store) { m_store.BeginGroup(); }
    // On the store the game uses.
    PrefsWriteGroup();
    ~PrefsWriteGroup() { m_store.EndGroup(); }
    PrefsWriteGroup(const PrefsWriteGroup&) = delete;
    PrefsWriteGroup& operator=(const PrefsWriteGroup&) = delete;

private:
    PrefsStore& m_store;
};

// The store the game reads and writes. Until one is installed with Use, an in-memory store
// stands in, so code and tests never meet a missing store.
class Prefs {
public:
    // Installs the store the game uses (not owned); null goes back to the in-memory stand-in.
    static void Use(PrefsStore* store);
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};

// $XDG_DATA_HOME/bouncetrack when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/bouncetrack; empty when there is no home folder to be found.
std::filesystem::path DefaultDataDir();
// Where the log goes: $XDG_STATE_HOME/bouncetrack when XDG_STATE_HOME is an absolute path, else
// ~/.local/state/bouncetrack; empty when there is no home folder to be found.
std::filesystem::path DefaultStateDir();

} // namespace engine
