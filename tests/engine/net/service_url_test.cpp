// The one address check of the outside services: parsed with curl's URL parser and judged by the
// host it yields. Nothing here connects anywhere: refused addresses use .invalid names, and the
// client is shown to refuse them before any lookup or connection.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/HttpClient.h"
#include "engine/net/ServiceUrl.h"

namespace {

using engine::ServiceUrlProblem;

struct UrlCase {
    const char* url;
    bool allowed;
};

constexpr UrlCase kServiceUrls[] = {
    {"https://firebaseremoteconfig.googleapis.com", true},
    {"https://collector.invalid/v2", true},
    {"http://127.0.0.1:8080/v1/projects/x:fetch?key=k", true},
    {"http://localhost", true},
    {"HTTP://LOCALHOST:9/", true},
    {"http://[::1]:9/", true},
    // A user name that looks like a host: the host is what follows the '@'.
    {"http://localhost:80@host.invalid:9", false},
    {"http://127.0.0.1@host.invalid/", false},
    {"http://localhost:80@127.0.0.1:9", false}, // credentials are refused everywhere
    {"https://user:secret@collector.invalid", false},
    // A name that only starts like this machine.
    {"http://localhost.attacker.invalid", false},
    {"http://127.0.0.1.attacker.invalid/", false},
    {"http://localhost./", false},
    {"http://attacker.invalid/?u=http://127.0.0.1", false},
    // curl reads a bare number as an IPv4 address: this one is 127.0.0.1, and is taken as such.
    {"http://2130706433/", true},
    {"http://0x7f000001.attacker.invalid/", false},
    {"ftp://127.0.0.1/", false},
    {"file:///etc/passwd", false},
    {"127.0.0.1:9", false},
    {"//localhost/x", false},
    {"http://", false},
    {"", false},
    {"http://local host/", false},
};

TEST(ServiceUrlTest, OnlyHttpsOrPlainHttpToThisMachinePass) {
    for (const UrlCase& c : kServiceUrls) {
        const std::string problem = ServiceUrlProblem(c.url);
        EXPECT_EQ(problem.empty(), c.allowed) << c.url << ": " << problem;
    }
}

// The browser build's parser agrees on every address above, but reads a bare number as a name, not
// as 127.0.0.1; and it refuses what the browser's own parser would forgive.
TEST(ServiceUrlTest, TheBrowsersStrictParserJudgesTheSameAddressesAlike) {
    const auto allowed = [](std::string_view url) {
        engine::ParsedServiceUrl parsed;
        std::string why;
        return engine::ParseServiceUrlStrictly(url, parsed, why) &&
               (parsed.scheme == "https" || (parsed.scheme == "http" && engine::IsLoopbackHost(parsed.host)));
    };
    for (const UrlCase& c : kServiceUrls)
        EXPECT_EQ(allowed(c.url), c.allowed && std::string_view(c.url) != "http://2130706433/") << c.url;
    for (const char* forgiven :
         {"http://127.0.0.1\\@host.invalid/", "http://local\thost/", "http://127.0.0.1:9x/", "http://[::1/",
          "https://host.invalid%2f@x/", "http://127.0.0.1:123456/"})
        EXPECT_FALSE(allowed(forgiven)) << forgiven;
    EXPECT_TRUE(allowed("https://collector.invalid:8443/v2/x?y=z#f"));
}

TEST(ServiceUrlTest, TheMessageNamesTheHostAndNeverTheQuery) {
    const std::string problem = ServiceUrlProblem("http://localhost:80@host.invalid:9/x?key=SECRET");
    EXPECT_NE(problem.find("user name or password"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("SECRET"), std::string::npos) << problem;
    const std::string prefix = ServiceUrlProblem("http://localhost.attacker.invalid/?key=SECRET");
    EXPECT_NE(prefix.find("\"localhost.attacker.invalid\""), std::string::npos) << prefix;
    EXPECT_EQ(prefix.find("SECRET"), std::string::npos) << prefix;
}

TEST(ServiceUrlTest, TheClientRefusesBeforeAnyLookupOrConnection) {
    for (const char* url : {"http://localhost:80@host.invalid:9/", "http://localhost.attacker.invalid/"}) {
        const auto start = std::chrono::steady_clock::now();
        engine::HttpRequest request = engine::HttpRequest::PostJson(url, "{}");
        // A connection attempt would wait out these; a refusal returns at once.
        request.connectTimeoutMs = request.timeoutMs = 60000;
        const engine::HttpResponse r = engine::PerformBlocking(request);
        EXPECT_EQ(r.error, engine::HttpError::Refused) << url << ": " << r.Describe();
        EXPECT_EQ(r.status, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << url;
    }
}

} // namespace
