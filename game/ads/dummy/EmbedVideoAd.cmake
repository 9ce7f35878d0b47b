# Writes a C++ source holding a base64 text file as the built-in video ad (EmbeddedVideoAdBase64),
# in pieces short enough for any compiler's string literals.
# cmake -DINPUT=<text file> -DOUTPUT=<source> -P EmbedVideoAd.cmake
file(READ "${INPUT}" text)
string(STRIP "${text}" text)
string(LENGTH "${text}" length)
set(out "// Made at build time from ${INPUT}; not edited by hand.\n#include <string>\n#include <string_view>\n\nnamespace {\nconst char* const kPieces[] = {\n")
set(piece 10176)
set(at 0)
while(at LESS length)
  string(SUBSTRING "${text}" ${at} ${piece} chunk)
  string(APPEND out "    \"${chunk}\",\n")
  math(EXPR at "${at} + ${piece}")
endwhile()
string(APPEND out "};\n} // namespace\n\nstd::string_view EmbeddedVideoAdBase64() {\n    static const std::string text = [] {\n        std::string t;\n        t.reserve(${length});\n        for (const char* p : kPieces)\n            t += p;\n        return t;\n    }();\n    return text;\n}\n")
file(WRITE "${OUTPUT}" "${out}")
