/*
 * Builds the escaped copy byte by byte: named escapes first, then hex for other control bytes.
 */
#include "engine/core/Printable.h"

#include <fmt/format.h>

namespace engine {

std::string EscapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // Where char is signed, bytes from 0x80 up are negative; without the cast they would
            // pass as below 0x20 and UTF-8 text would be escaped.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    return out;
}

} // namespace engine
