/*
 * Parses JSON text and reads typed values from it through cursors that carry their file and path.
 * Stepping into a child gives a new cursor with a longer path that appends to the same error list,
 * and a failed read only returns false, so a reader can go on and gather further faults. Cursors
 * point into the document and the list, so both must outlive them.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::json {

// The path is left out when empty, as for a file that cannot be read: "a.json: cannot be read".
std::string Error::What() const {
    std::string s = file;
    if (!path.empty())
        s += ": " + path;
    return s + ": " + message;
}

std::optional<Json> ParseText(const std::string& text, const std::string& sourceName, Error& error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = {sourceName, "", std::string("not valid JSON: ") + e.what()};
        return std::nullopt;
    } catch (const Json::out_of_range& e) {
        // A number too large for a double ("1e400") is not a syntax error to the parser, and its
        // message has no position: it quotes the number, which is found again for its line.
        std::string message = std::string("not valid JSON: ") + e.what();
        const std::string what = e.what();
        const auto open = what.find('\'');
        // Both quotes must be found before the number can be cut out; otherwise the message goes
        // out without a line.
        const auto close = open == std::string::npos ? open : what.find('\'', open + 1);
        if (close != std::string::npos) {
            const auto at = text.find(what.substr(open + 1, close - open - 1));
            if (at != std::string::npos)
                message +=
                    " at line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
        }
        error = {sourceName, "", message};
        return std::nullopt;
    }
}

std::optional<Json> ParseFile(const std::filesystem::path& file, Error& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = {file.string(), "", "cannot be read"};
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file yields an empty string, which ParseText then reports as invalid JSON.
    ss << in.rdbuf();
    return ParseText(ss.str(), file.string(), error);
}

std::string TypeName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    // The parser stores non-negative integers as unsigned and negative ones as signed; a reader of
    // the message needs no such distinction.
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// Works in a single pass, so the "~" of an escape it has just written is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

Cursor::Cursor(const Json& node, std::string file, std::vector<Error>& errors, std::string path)
    : m_node(&node), m_file(std::move(file)), m_errors(&errors), m_path(std::move(path)) {}

// Gives false for a node that is not an object, so it can be asked before the type is checked.
bool Cursor::Has(const std::string& key) const {
    return m_node->is_object() && m_node->contains(key);
}

// The library throws when the key is absent or the node is not an object, so check with Has first.
Cursor Cursor::Child(const std::string& key) const {
    return Cursor(m_node->at(key), m_file, *m_errors, m_path + "/" + EscapePointerToken(key));
}

Cursor Cursor::At(size_t index) const {
    return Cursor(m_node->at(index), m_file, *m_errors, m_path + "/" + std::to_string(index));
}

void Cursor::Fail(const std::string& message) const {
    // The root has an empty path, shown as "/" so that the error still names a place.
    m_errors->push_back({m_file, m_path.empty() ? "/" : m_path, message});
}

bool Cursor::ExpectObject(std::initializer_list<std::string_view> known) const {
    return ExpectObject(std::vector<std::string>(known.begin(), known.end()));
}

// Goes through all the keys instead of stopping at the first unknown one. A known key that is
// absent is no error here; the caller has to test for it.
bool Cursor::ExpectObject(const std::vector<std::string>& known) const {
    if (!m_node->is_object()) {
        Fail("expected an object, found " + TypeName(*m_node));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : m_node->items()) {
        (void)value;
        bool found = false;
        for (const auto& k : known)
            found = found || k == key;
        if (!found) {
            // A cursor on the offending key puts the error at that key's path, not at the object
            // around it.
            Cursor(m_node->at(key), m_file, *m_errors, m_path + "/" + EscapePointerToken(key))
                .Fail("unknown field \"" + key + "\"");
            ok = false;
        }
    }
    return ok;
}

bool Cursor::Read(bool& out) const {
    if (!m_node->is_boolean()) {
        Fail("expected a boolean, found " + TypeName(*m_node));
        return false;
    }
    out = m_node->get<bool>();
    return true;
}

bool Cursor::Read(int& out) const {
    if (m_node->is_number_integer()) {
        const auto v = m_node->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Fail("expected an integer in the 32-bit range, found " + m_node->dump());
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    // A whole number written with a decimal point is accepted: 3.0 gives 3, while 2.5 falls
    // through to the error. The size is tested before the cast, as converting a double outside the
    // int range is undefined.
    if (m_node->is_number_float()) {
        const double d = m_node->get<double>();
        if (std::floor(d) == d && std::abs(d) < 2147483647.0) {
            out = static_cast<int>(d);
            return true;
        }
    }
    // For a number the message shows its value, for other types only the kind.
    Fail("expected an integer, found " + (m_node->is_number() ? m_node->dump() : TypeName(*m_node)));
    return false;
}

// Integers are accepted too, so 5 reads as 5.0.
bool Cursor::Read(double& out) const {
    if (!m_node->is_number()) {
        Fail("expected a number, found " + TypeName(*m_node));
        return false;
    }
    const double v = m_node->get<double>();
    if (!std::isfinite(v)) {
        Fail("expected a finite number");
        return false;
    }
    out = v;
    return true;
}

// Reads into a local double first, so `out` keeps its value on failure. The range test comes
// before narrowing: 1e39 is a finite double but exceeds the largest float, about 3.4e38.
bool Cursor::Read(float& out) const {
    double d = 0;
    if (!Read(d))
        return false;
    if (std::abs(d) > std::numeric_limits<float>::max()) {
        Fail("expected a number in the float range, found " + m_node->dump());
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool Cursor::Read(std::string& out) const {
    if (!m_node->is_string()) {
        Fail("expected a string, found " + TypeName(*m_node));
        return false;
    }
    out = m_node->get<std::string>();
    return true;
}

} // namespace engine::json
