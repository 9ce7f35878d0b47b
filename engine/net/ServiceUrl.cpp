#include "engine/net/ServiceUrl.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct PartDeleter {
    void operator()(char* p) const { curl_free(p); }
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// One part of the parsed URL; nothing when the URL has no such part.
bool Part(CURLU* u, CURLUPart part, std::string& out) {
    char* raw = nullptr;
    if (curl_url_get(u, part, &raw, 0) != CURLUE_OK || !raw)
        return false;
    const std::unique_ptr<char, PartDeleter> owned(raw);
    out = raw;
    return true;
}

// What a service address may show when it is quoted back in a message: no query (keys travel
// there) and no control characters.
std::string Quoted(std::string_view url) {
    std::string shown(url.substr(0, std::min(url.find('?'), std::size_t{120})));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return "\"" + shown + "\"";
}

} // namespace

bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

bool ParseServiceUrl(std::string_view url, ParsedServiceUrl& out, std::string& error) {
    if (url.find('\0') != std::string_view::npos) {
        error = "the address holds a zero byte";
        return false;
    }
    const std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u) {
        error = "no memory to read the address";
        return false;
    }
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
    if (!Part(u.get(), CURLUPART_SCHEME, out.scheme) || !Part(u.get(), CURLUPART_HOST, out.host)) {
        error = "the address has no scheme or no host";
        return false;
    }
    out.scheme = Lower(out.scheme);
    out.host = Lower(out.host);
    return true;
}

std::string ServiceUrlProblem(std::string_view url) {
    ParsedServiceUrl parsed;
    std::string why;
    if (!ParseServiceUrl(url, parsed, why))
        return why + ": " + Quoted(url);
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
