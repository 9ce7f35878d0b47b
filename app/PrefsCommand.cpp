/*
 * Carries out one request on the preferences store of a data folder. While the command line is
 * parsed, the callbacks only record the action, key, value and forced type in a PrefsArgs;
 * RunPrefsCommand later opens the store and acts on them. Results go to `out`, errors and notices
 * to `err`, so a listing can be piped without them. Writes report failure through the store's
 * LastError, which has to be read after the write and before success is printed.
 */
#include "app/PrefsCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/Printable.h"
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace app {
namespace {

using engine::PrefsEntry;
using engine::PrefsStore;
using engine::PrefsValueType;

// A missing key and a failed store share code 1, so a script can tell them apart by the message
// alone; 2 is kept for a value that does not fit.
constexpr int kNoKey = 1;
constexpr int kStoreFailed = 1;
constexpr int kBadValue = 2;

// Strings are shown as C-style literals, so that an empty string, edge spaces and control
// characters can all be seen and nothing a value holds can break the one-line-per-key layout.
std::string Quoted(std::string_view text) {
    return engine::QuotedText(text);
}

// Only strings get quotes, which tells the int 5 from the string "5" in the value column as well.
std::string Shown(const PrefsEntry& e) {
    return e.type == PrefsValueType::String ? Quoted(e.value) : e.value;
}

// Takes two passes, since the column widths must be known before the first line is written. They
// are measured on the escaped keys because those are what is printed. An empty list prints
// nothing.
void Print(std::ostream& out, const std::vector<PrefsEntry>& entries) {
    std::size_t keyWidth = 0;
    std::size_t typeWidth = 0;
    for (const auto& e : entries) {
        keyWidth = std::max(keyWidth, engine::EscapedText(e.key).size());
        typeWidth = std::max(typeWidth, engine::PrefsTypeName(e.type).size());
    }
    for (const auto& e : entries)
        out << fmt::format("{:<{}}  {:<{}}  {}\n", engine::EscapedText(e.key), keyWidth,
                           engine::PrefsTypeName(e.type), typeWidth, Shown(e));
}

// Searches the whole list for an exact match, which yields the type and the value together.
std::optional<PrefsEntry> Find(const PrefsStore& store, std::string_view key) {
    for (auto& e : store.List())
        if (e.key == key)
            return std::move(e);
    return std::nullopt;
}

// A plain decimal number, whatever its size: "12", "-3.5", "1e9" (not "nan" or "inf").
bool LooksNumeric(std::string_view text) {
    double d = 0;
    const char* end = text.data() + text.size();
    // The whole text must be used up, so "12abc" is no number. "1e999" comes back as out of range
    // and still counts as one, which lets Infer refuse it instead of storing it as a string.
    const auto [ptr, ec] = std::from_chars(text.data(), end, d);
    return !text.empty() && ptr == end &&
           (ec == std::errc() ? std::isfinite(d) : ec == std::errc::result_out_of_range);
}

// Digits with an optional minus sign: an int by its looks, whatever its size.
bool LooksInteger(std::string_view text) {
    // A lone "-" is left empty by this and so is not an integer.
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The type a new key gets from its text: int, then float, else string. Nothing when the text is a
// number that fits neither (a float would silently round a too-large int).
std::optional<PrefsValueType> Infer(std::string_view text) {
    // The order matters. "99999999999" is refused as an int and stops at the LooksInteger test,
    // before the float branch could round it. "2.5" becomes a float, "hello" a string, and "1e999"
    // gets no type because no finite float holds it.
    if (engine::ParsePrefsInt(text))
        return PrefsValueType::Int;
    if (LooksInteger(text))
        return std::nullopt;
    if (!LooksNumeric(text))
        return PrefsValueType::String;
    if (const auto f = engine::ParsePrefsFloat(text); f && std::isfinite(*f))
        return PrefsValueType::Float;
    return std::nullopt;
}

// The type comes from the flag, else from the key already stored, else from the text. So "2.5" for
// a stored int key is refused unless --float is given. A refused value returns before anything is
// written.
int Set(PrefsStore& store, const PrefsArgs& args, std::ostream& out, std::ostream& err) {
    const auto existing = Find(store, args.key);
    std::optional<PrefsValueType> type = args.type;
    if (!type && existing)
        type = existing->type;
    if (!type)
        type = Infer(args.value);
    if (!type) {
        err << fmt::format("bouncetrack prefs: {} is out of range for {}; use --string to store it as text\n",
                           args.value, LooksInteger(args.value) ? "an int" : "a float");
        return kBadValue;
    }

    // Holds the line to print. For numbers the typed text is replaced by the parsed value written
    // out again, so the user sees what was stored.
    PrefsEntry entry{args.key, *type, args.value};
    switch (*type) {
    case PrefsValueType::Int:
        if (const auto v = engine::ParsePrefsInt(args.value)) {
            store.SetInt(args.key, *v);
            entry.value = std::to_string(*v);
            break;
        }
        // The hint appears when no flag forced the type. That happens just for a key already
        // stored as an int, since Infer picks Int only for text that parses as one.
        err << fmt::format("bouncetrack prefs: \"{}\" is an int; {} is not an int from {} to {}{}\n",
                           args.key, Quoted(args.value), INT_MIN, INT_MAX,
                           args.type ? "" : " (--float or --string changes its type)");
        return kBadValue;
    case PrefsValueType::Float:
        if (const auto v = engine::ParsePrefsFloat(args.value)) {
            store.SetFloat(args.key, *v);
            entry.value = engine::FormatPrefsFloat(*v);
            break;
        }
        err << fmt::format("bouncetrack prefs: \"{}\" is a float; {} is not a float{}\n", args.key,
                           Quoted(args.value), args.type ? "" : " (--int or --string changes its type)");
        return kBadValue;
    case PrefsValueType::String:
        store.SetString(args.key, args.value);
        break;
    }
    if (!store.LastError().empty()) {
        err << "bouncetrack prefs: " << store.LastError() << "\n";
        return kStoreFailed;
    }
    Print(out, {entry});
    return 0;
}

} // namespace

// The callbacks keep a reference to `args` and run during the later parse, so `args` must outlive
// `cli`'s parsing.
void AddPrefsCommand(CLI::App& cli, PrefsArgs& args) {
    auto* prefs = cli.add_subcommand("prefs", "Inspect and edit the saved preferences (in --data-dir)");
    // Exactly one action is required: a bare `prefs` is a parse error. This also lets the actions
    // share `args.key`.
    prefs->require_subcommand(1);
    // --data-dir belongs to the main command and may come after the action too.
    prefs->fallthrough();
    const auto action = [&](const char* name, const char* description) {
        auto* sub = prefs->add_subcommand(name, description);
        sub->fallthrough();
        sub->callback([&args, name] { args.action = name; });
        return sub;
    };
    action("list", "Print every key with its type and value");
    action("get", "Print one key with its type and value")
        ->add_option("KEY", args.key, "The key")
        ->type_name("")
        ->required();
    auto* set = action("set", "Store a value; a key keeps its type, a new one is an int, a float or a string "
                              "as the value reads");
    set->add_option("KEY", args.key, "The key")->type_name("")->required();
    set->add_option("VALUE", args.value, "The value")->type_name("")->required();
    auto* asInt = set->add_flag_callback(
        "--int", [&args] { args.type = PrefsValueType::Int; }, "Store as an int");
    auto* asFloat = set->add_flag_callback(
        "--float", [&args] { args.type = PrefsValueType::Float; }, "Store as a float");
    auto* asString = set->add_flag_callback(
        "--string", [&args] { args.type = PrefsValueType::String; }, "Store as a string");
    // An exclusion in CLI11 works both ways, so these three calls cover each pair of flags.
    // Without them the last flag's callback would win silently.
    asInt->excludes(asFloat)->excludes(asString);
    asFloat->excludes(asString);
    action("delete", "Delete one key")->add_option("KEY", args.key, "The key")->type_name("")->required();
    action("clear", "Delete every key");
}

int RunPrefsCommand(const PrefsArgs& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    // Used for messages; the store is opened by its folder.
    const std::filesystem::path file = dataDir / engine::SqlitePrefsStore::kFileName;
    // A look at a folder with no save makes none: it reads as an empty one.
    const bool lookOnly = args.action == "list" || args.action == "get";
    auto opened = lookOnly ? PrefsStore::OpenToLook(dataDir) : PrefsStore::Open(dataDir);
    if (!opened.store) {
        err << "bouncetrack prefs: " << opened.error << "\n";
        return kStoreFailed;
    }
    // A notice does not stop the run.
    if (!opened.notice.empty())
        err << "bouncetrack prefs: " << opened.notice << "\n";
    PrefsStore& store = *opened.store;
    const std::string where = file.string();

    if (args.action == "list") {
        Print(out, store.List());
        return 0;
    }
    if (args.action == "set")
        return Set(store, args, out, err);
    if (args.action == "clear") {
        // Counted before the delete, as nothing would be left to count after it.
        const auto count = store.List().size();
        store.DeleteAll();
        if (!store.LastError().empty()) {
            err << "bouncetrack prefs: " << store.LastError() << "\n";
            return kStoreFailed;
        }
        out << fmt::format("deleted {} {} from {}\n", count, count == 1 ? "key" : "keys", where);
        return 0;
    }

    // `get` and `delete` both need an existing key and share this lookup. `set` has returned
    // earlier because its key may be new.
    const auto entry = Find(store, args.key);
    if (!entry) {
        err << fmt::format("bouncetrack prefs: no key \"{}\" in {}\n", args.key, where);
        return kNoKey;
    }
    if (args.action == "get") {
        Print(out, {*entry});
        return 0;
    }
    // No test for "delete" guards this point: it is the one action left. A new action must return
    // before here, or it would delete the key.
    store.DeleteKey(args.key);
    if (!store.LastError().empty()) {
        err << "bouncetrack prefs: " << store.LastError() << "\n";
        return kStoreFailed;
    }
    out << fmt::format("deleted \"{}\" from {}\n", args.key, where);
    return 0;
}

} // namespace app
