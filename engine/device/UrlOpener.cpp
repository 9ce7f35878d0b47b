/*
 * Tests an address against the allowed schemes and passes it on to the installed back end or,
 * while there is none, to a recorder that accepts whatever it gets. Open makes the test itself, so
 * callers need not ask IsAllowed first. The back end pointer and the store scheme are shared by
 * the whole process; the back end is not owned and must stay alive while installed.
 */
#include "engine/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

UrlOpenerBackend* g_urlBackend = nullptr;
std::string g_storeScheme;

bool SameWithoutCase(std::string_view a, std::string_view b) {
    // The lengths must match too, so "http" does not pass for "https".
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool UrlRecorder::Open(const std::string& url) {
    m_opened.push_back(url);
    return true;
}

void UrlOpener::Use(UrlOpenerBackend* backend) {
    g_urlBackend = backend;
}

UrlOpenerBackend& UrlOpener::Backend() {
    return g_urlBackend ? *g_urlBackend : StandIn();
}

UrlRecorder& UrlOpener::StandIn() {
    static UrlRecorder recorder;
    return recorder;
}

void UrlOpener::StoreScheme(std::string_view scheme) {
    g_storeScheme = scheme;
}

const std::string& UrlOpener::StoreScheme() {
    return g_storeScheme;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    if (std::ranges::any_of(url, [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }))
        return false;
    const auto colon = url.find(':');
    // Refuses an address without a colon and one that ends at its first colon, such as "market:".
    if (colon == std::string_view::npos || colon + 1 == url.size())
        return false;
    const std::string_view scheme = url.substr(0, colon);
    const std::string_view rest = url.substr(colon + 1);
    if (SameWithoutCase(scheme, "https"))
        return rest.starts_with("//") && rest.size() > 2;
    // The emptiness test matters for an address like ":x": its scheme is empty and would equal an
    // unset store scheme.
    return !g_storeScheme.empty() && SameWithoutCase(scheme, g_storeScheme);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        log::Warn("UrlOpener: refused to open \"{}\": only https and the store scheme are opened", url);
        return false;
    }
    const std::string address(url);
    if (!Backend().Open(address)) {
        log::Warn("UrlOpener: the desktop could not open \"{}\"", address);
        return false;
    }
    return true;
}

} // namespace engine
