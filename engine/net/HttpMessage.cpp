/*
 * Builds requests, turns outcomes into text and prepares URLs, all without touching the network.
 * The JSON and form builders both end in the raw one, which alone sets up a POST; the form builder
 * encodes its fields first. Reply lookups depend on the transport having stored header names in
 * lower case. No state is shared between calls.
 */
#include "engine/net/HttpClient.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/AsciiCase.h"

// What every HTTP client shares, whichever transport sends the bytes (libcurl on the desktop, the
// browser's fetch in the browser build): requests, replies, and the URL helpers.
namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    return PostRaw(std::move(url), std::move(json), "application/json");
}

HttpRequest HttpRequest::PostForm(std::string url,
                                  const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Every field adds at least "=", so the body is empty only before the first one, even if
        // that field's name and value are both empty. The fields {"a b", "1&2"} and {"c", ""} give
        // "a%20b=1%262&c=".
        if (!body.empty())
            body += '&';
        body += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return PostRaw(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

HttpRequest HttpRequest::PostRaw(std::string url, std::string bytes, std::string contentType,
                                 std::string_view contentEncoding) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(bytes);
    r.contentType = std::move(contentType);
    // The encoding travels as an ordinary header, while the content type keeps its own field,
    // which the transport turns into a header when it sends.
    if (!contentEncoding.empty())
        r.headers.emplace_back("Content-Encoding", std::string(contentEncoding));
    return r;
}

std::string_view HttpErrorName(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "none";
    case HttpError::ConnectFailed:
        return "no connection";
    case HttpError::Timeout:
        return "timed out";
    case HttpError::BodyTooLarge:
        return "reply too large";
    case HttpError::Tls:
        return "TLS failure";
    case HttpError::Refused:
        return "refused";
    case HttpError::Other:
        return "failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "failed";
}

std::string HttpResponse::Header(std::string_view name) const {
    const std::string key = Lowered(name);
    // Only the wanted name is lowered here, so a stored name with capitals would never match. A
    // missing header and one with an empty value both give an empty string.
    for (const auto& [n, v] : headers)
        if (n == key)
            return v;
    return {};
}

std::string HttpResponse::Describe() const {
    if (error != HttpError::None)
        return fmt::format("{}: {}", HttpErrorName(error), errorText);
    return fmt::format("HTTP {}", status);
}

std::string RedactedUrl(std::string_view url) {
    const auto query = url.find('?');
    if (query == std::string_view::npos)
        return std::string(url);
    std::string out(url.substr(0, query + 1));
    std::string_view rest = url.substr(query + 1);
    const auto fragment = rest.find('#');
    // The fragment is cut before splitting, so "/p?key=abc&x=1#top" becomes "/p?key=***&x=***".
    if (fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    bool first = true;
    while (!rest.empty() || first) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        if (!first)
            out += '&';
        first = false;
        const auto eq = pair.find('=');
        out += pair.substr(0, eq);
        if (eq != std::string_view::npos)
            out += "=***";
        if (amp == std::string_view::npos)
            break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

std::string UrlEncode(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, which isalnum does not accept; as unsigned, each UTF-8
        // byte becomes two hex digits, so "é" gives "%C3%A9".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", u);
    }
    return out;
}

} // namespace engine
