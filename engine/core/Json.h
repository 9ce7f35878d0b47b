#pragma once
// Reading JSON content with errors that say where: every failure names the file, the JSON path of
// the fault (RFC 6901 pointer, "/GamePlay/EarningAmount/3") and what was expected there.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::json;

struct Error {
    std::string file;
    std::string path;
    std::string message;
    std::string What() const;
};

// Parses a whole file. On failure returns nothing and fills `error` (unreadable file, syntax error
// with its line and column).
std::optional<Json> ParseFile(const std::filesystem::path& file, Error& error);
std::optional<Json> ParseText(const std::string& text, const std::string& sourceName, Error& error);

// A short human name for the JSON type of a value ("a number", "a string", ...).
std::string TypeName(const Json& value);

// A cursor into a parsed document that knows its path, for validating readers. Errors accumulate in
// the shared list so one load reports every fault of a file at once.
class Cursor {
public:
    Cursor(const Json& node, std::string file, std::vector<Error>& errors, std::string path = "");

    const Json& Node() const { return *m_node; }
    const std::string& Path() const { return m_path; }
    const std::string& File() const { return m_file; }
    std::vector<Error>& Errors() const { return *m_errors; }

    bool Has(const std::string& key) const;
    Cursor Child(const std::string& key) const;
    Cursor At(size_t index) const;

    void Fail(const std::string& message) const;
    // Checks the node is an object and names every key not in `known` as an error.
    bool ExpectObject(std::initializer_list<std::string_view> known) const;
    bool ExpectObject(const std::vector<std::string>& known) const;

    // Typed reads. Each returns false (and records an error) when the node has the wrong type or
    // is out of range; `out` is untouched then.
    bool Read(bool& out) const;
    bool Read(int& out) const;
    bool Read(float& out) const;
    bool Read(double& out) const;
    bool Read(std::string& out) const;

private:
    const Json* m_node;
    std::string m_file;
    std::vector<Error>* m_errors;
    std::string m_path;
};

std::string EscapePointerToken(const std::string& key);

} // namespace engine::json
