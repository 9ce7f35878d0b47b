#pragma once
// The platform's preferences store: ints, floats and strings by key, kept in one SQLite file.
// Every set is committed when it is made (write-through), so a crash or a kill never loses a value
// that was set and never corrupts the file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefsValueType { Int, Float, String };

struct PrefsEntry {
    std::string key;
    PrefsValueType type;
    std::string value; // the value as text ("42", "0.5", "hello")
};

class PrefsStore {
public:
    struct OpenResult {
        std::unique_ptr<PrefsStore> store; // null when the store cannot be used at all
        std::string error;                 // why it could not be opened (names the path)
        std::string notice;                // what was done to recover (a damaged file moved aside)
    };

    // Opens (or creates) the store in `dataDir`. A damaged file is moved aside with a timestamp and
    // a fresh store is started; a store already held by another running instance is refused.
    static OpenResult Open(const std::filesystem::path& dataDir);
    // A store that lives only as long as the object (tests, headless runs without a data folder).
    static std::unique_ptr<PrefsStore> OpenInMemory();

    virtual ~PrefsStore() = default;

    // Reads of an absent key, or of a key stored with another type, return the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every entry, ordered by key (the save inspector).
    virtual std::vector<PrefsEntry> List() const = 0;
    virtual std::filesystem::path Path() const = 0;
};

// The store the game reads and writes. Until one is installed with Use, an in-memory store
// stands in, so code and tests never meet a missing store.
class Prefs {
public:
    static void Use(PrefsStore* store);
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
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

// $XDG_DATA_HOME/bouncetrack, or ~/.local/share/bouncetrack.
std::filesystem::path DefaultDataDir();

} // namespace engine
