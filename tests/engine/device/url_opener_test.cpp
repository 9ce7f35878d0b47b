// Only https and the configured store scheme reach the back end; everything else is refused.
#include <gtest/gtest.h>

#include "engine/device/UrlOpener.h"

namespace {

struct UrlCase {
    const char* url;
    bool opened;
};

TEST(UrlOpenerTest, OpensOnlyHttpsAndTheStoreScheme) {
    const UrlCase cases[] = {
        {"https://example.org/privacy", true},
        {"HTTPS://example.org/terms", true},
        {"market://details?id=com.example.game", true},
        {"Market://details?id=x", true},
        {"http://example.org", false},
        {"https:", false},
        {"https://", false},
        {"https:example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"market:", false},
        {"https://example.org/\nX-Injected: 1", false},
    };
    // The recorder stands in for the real back end, so no browser is started and each forwarded
    // address can be counted.
    engine::UrlRecorder recorder;
    engine::UrlOpener::Use(&recorder);
    engine::UrlOpener::StoreScheme("market");
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, so the count below is 0 or 1 for this address alone.
        recorder.Clear();
        EXPECT_EQ(engine::UrlOpener::Open(c.url), c.opened);
        EXPECT_EQ(recorder.Opened().size(), c.opened ? 1u : 0u);
    }
    // The store link accepted above is refused once the scheme is replaced, so its permission
    // comes from this setting.
    engine::UrlOpener::StoreScheme("");
    EXPECT_FALSE(engine::UrlOpener::Open("market://details?id=x"));
    // The recorder is a local, so it is detached before it goes out of scope.
    engine::UrlOpener::Use(nullptr);
}

} // namespace
