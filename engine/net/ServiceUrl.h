#pragma once
// The one address check of every outside service (remote configuration, the analytics collector,
// the QA upload): an address is taken apart with libcurl's URL parser, the same parser that later
// connects, and judged by the parts it yields, never by its text. HttpClient runs the same check
// before every request, so an address that slipped past a settings check still never connects.
//
// Accepted: https to any host; plain http only to this machine (127.0.0.1, ::1, localhost), since
// keys and tokens travel in the query and the body. Refused: any other scheme, a user name or
// password in the address ("http://localhost:80@elsewhere" names the host "elsewhere"), and text
// the parser does not take as a URL.
#include <string>
#include <string_view>

namespace engine {

struct ParsedServiceUrl {
    std::string scheme; // lower case
    std::string host;   // lower case; an IPv6 address in brackets, as curl gives it
};

// Why `url` may not be used for a service request, or empty when it may.
std::string ServiceUrlProblem(std::string_view url);
// The parts of an address the check looks at; false when the parser refuses it.
bool ParseServiceUrl(std::string_view url, ParsedServiceUrl& out, std::string& error);
bool IsLoopbackHost(std::string_view host);
// The parser of the browser build, where libcurl is absent and the browser's own parser forgives
// more (a backslash reads as a slash): only a scheme, "://" and a plain host with an optional port
// before the path. ParseServiceUrl uses it there; it is built everywhere so that it is tested.
bool ParseServiceUrlStrictly(std::string_view url, ParsedServiceUrl& out, std::string& error);

} // namespace engine
