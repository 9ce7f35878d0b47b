/*
 * Decides whether a service address may be used, by splitting it into a lower-case scheme and host
 * and judging those two. ServiceUrlProblem is the entry for callers that want a message: it calls
 * ParseServiceUrl, applies the scheme and loopback rules, and quotes the address back through
 * Quoted. ParseServiceUrl hands the text to libcurl, or to ParseServiceUrlStrictly in the browser
 * build. Nothing is shared between calls here except the loaded curl library, which must be loaded
 * before a URL handle is made.
 */
#include "engine/net/ServiceUrl.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/AsciiCase.h"

#ifndef __EMSCRIPTEN__
#include "engine/net/CurlApi.h"
#endif

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
using namespace curl_api;

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
// Strings from curl_url_get belong to the caller and must go back through curl_free, not delete.
struct PartDeleter {
    void operator()(char* p) const { curl_free(p); }
};

// One part of the parsed URL; nothing when the URL has no such part.
bool Part(CURLU* u, CURLUPart part, std::string& out) {
    char* raw = nullptr;
    if (curl_url_get(u, part, &raw, 0) != CURLUE_OK || !raw)
        return false;
    // Owned before the copy, so the string is freed even if the assignment throws.
    const std::unique_ptr<char, PartDeleter> owned(raw);
    out = raw;
    return true;
}
#endif

} // namespace

// The browser's fetch parses addresses by its own rules, which forgive more than curl's (a
// backslash reads as a slash, tabs and newlines are dropped). Its check is stricter instead: a
// scheme, "://", and a host of letters, digits, dots and hyphens (or a bracketed IPv6 address)
// with an optional port, nothing else before the path.
bool ParseServiceUrlStrictly(std::string_view url, ParsedServiceUrl& out, std::string& error) {
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and count as
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') {
            error = "the address holds a space, a control character or a backslash";
            return false;
        }
    const std::size_t colon = url.find("://");
    const auto isAlpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // The tests for a missing or leading "://" come first, so url[0] is never read from an empty
    // address.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0]) ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [&](char c) {
            return isAlpha(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' ||
                   c == '.';
        })) {
        error = "not a URL (no scheme)";
        return false;
    }
    const std::string_view rest = url.substr(colon + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        error = "the address holds a user name or password before an '@'";
        return false;
    }
    // The port keeps its leading colon until it is checked, so an empty port means there was no
    // colon, while "host:" is still seen and refused.
    std::string_view host = authority, port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) {
            error = "not a URL (an unclosed '[')";
            return false;
        }
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port.front() != ':') {
            error = "not a URL (text after the ']')";
            return false;
        }
    } else if (const std::size_t p = host.find(':'); p != std::string_view::npos) {
        // Splits at the first colon, so an IPv6 address without brackets, such as ::1, leaves a
        // port of "::1" and fails the digit check.
        port = host.substr(p);
        host = host.substr(0, p);
    }
    if (!port.empty()) {
        port.remove_prefix(1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            error = "not a URL (a port that is not a number)";
            return false;
        }
    }
    // Colons and brackets pass only in a host that opened with '['. The brackets stay in the host,
    // the form IsLoopbackHost also accepts.
    const bool bracketed = !host.empty() && host.front() == '[';
    const bool plain = !host.empty() && std::all_of(host.begin(), host.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
               (bracketed && (c == ':' || c == '[' || c == ']'));
    });
    if (!plain) {
        error = "the address has no scheme or no host";
        return false;
    }
    // Written only after every check has passed, so a refused address leaves `out` untouched here.
    out.scheme = Lowered(url.substr(0, colon));
    out.host = Lowered(host);
    return true;
}

namespace {

// What a service address may show when it is quoted back in a message: no query (keys travel
// there) and no control characters.
std::string Quoted(std::string_view url) {
    // With no '?' find gives npos, so the minimum becomes 120 bytes; a '?' at index 30 cuts the
    // text to 30.
    std::string shown(url.substr(0, std::min(url.find('?'), std::size_t{120})));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return "\"" + shown + "\"";
}

} // namespace

// An exact, case-sensitive match on names, with no lookup; ParseServiceUrl lowers the host first.
bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

bool ParseServiceUrl(std::string_view url, ParsedServiceUrl& out, std::string& error) {
    // curl reads a C string and would stop at a zero byte, judging less than the caller passed.
    if (url.find('\0') != std::string_view::npos) {
        error = "the address holds a zero byte";
        return false;
    }
#ifdef __EMSCRIPTEN__
    return ParseServiceUrlStrictly(url, out, error);
#else
    if (!curl_api::Library().Load(error))
        return false;
    const std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u) {
        error = "no memory to read the address";
        return false;
    }
    // A string_view need not end in a zero, so curl gets a terminated copy.
    const std::string text(url);
    // Only absolute addresses: no guessed scheme, nothing but what the text says.
    if (const CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK) {
        error = std::string("not a URL (") + curl_url_strerror(rc) + ")";
        return false;
    }
    std::string ignored;
    if (Part(u.get(), CURLUPART_USER, ignored) || Part(u.get(), CURLUPART_PASSWORD, ignored) ||
        Part(u.get(), CURLUPART_OPTIONS, ignored)) {
        error = "the address holds a user name or password before an '@'";
        return false;
    }
    // The scheme is stored before the host is read, so `out` counts only when this returns true.
    if (!Part(u.get(), CURLUPART_SCHEME, out.scheme) || !Part(u.get(), CURLUPART_HOST, out.host)) {
        error = "the address has no scheme or no host";
        return false;
    }
    out.scheme = Lowered(out.scheme);
    out.host = Lowered(out.host);
    return true;
#endif
}

std::string ServiceUrlProblem(std::string_view url) {
    ParsedServiceUrl parsed;
    std::string why;
    if (!ParseServiceUrl(url, parsed, why))
        return why + ": " + Quoted(url);
    // The scheme is already lower case, so HTTPS matches too.
    if (parsed.scheme == "https")
        return {};
    if (parsed.scheme == "http" && IsLoopbackHost(parsed.host))
        return {};
    if (parsed.scheme == "http")
        return "plain http goes only to 127.0.0.1, ::1 or localhost; the host is \"" + parsed.host +
               "\" (use https://): " + Quoted(url);
    return "expected an https:// address, the scheme is \"" + parsed.scheme + "\": " + Quoted(url);
}

} // namespace engine
