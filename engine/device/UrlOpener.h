#pragma once
// Opens a web or store address in the system's browser or store app. The game asks through
// UrlOpener::Open; what actually opens is the installed back end:
//   - UrlRecorder keeps the addresses it was given (headless runs and tests read them),
//   - the SDL back end (UrlOpenerSdl.h) hands them to the desktop.
// Only "https:" addresses and the store scheme the game configures are opened: an address from
// content or a remote value must not launch an arbitrary handler (file:, javascript:, a custom app).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpenerBackend {
public:
    virtual ~UrlOpenerBackend() = default;
    // Opens an address that already passed the scheme check; false if the desktop refused it.
    virtual bool Open(const std::string& url) = 0;
};

class UrlRecorder final : public UrlOpenerBackend {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return m_opened; }
    void Clear() { m_opened.clear(); }

private:
    std::vector<std::string> m_opened;
};

class UrlOpener {
public:
    // Installs the back end addresses go to (not owned); null goes back to the stand-in recorder.
    static void Use(UrlOpenerBackend* backend);
    static UrlOpenerBackend& Backend();
    // The recorder that stands in while nothing is installed.
    static UrlRecorder& StandIn();

    // The one scheme besides "https" that may be opened (the store's, e.g. "market"); empty allows
    // none. Compared without case.
    static void StoreScheme(std::string_view scheme);
    static const std::string& StoreScheme();

    // True if the address has an allowed scheme and a non-empty rest, with no control characters.
    static bool IsAllowed(std::string_view url);
    // Opens an allowed address; a refused one is logged with the address and not opened.
    static bool Open(std::string_view url);
};

} // namespace engine
