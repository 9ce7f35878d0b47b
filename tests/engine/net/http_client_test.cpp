// The HTTP client against servers the test starts on 127.0.0.1: results arrive on the main thread
// in the frame loop, failures are told apart, and cancelled or shut-down requests stay silent.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LocalHttpServer;
using testing_support::RunFramesUntil;

// GoogleTest builds a new fixture for each TEST_F, so the server, world and client below start
// fresh and no request or queued result carries over between tests.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        auto& s = server.Server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("ETag", "\"v1\"");
            res.set_content("hello", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("down", "text/plain");
        });
        // The reply is 256 x 1024 = 262144 bytes handed over whole, so its length is known before
        // the body is sent.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(256 * 1024, 'x'), "text/plain");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sends the same 262144 bytes as /big, as 16 blocks of 16 KiB, but chunked encoding
            // carries no total length. A client can find out that the reply is too long only by
            // counting what arrives.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string block(16 * 1024, 'y');
                for (int i = 0; i < 16; ++i)
                    if (!sink.write(block.data(), block.size()))
                        return false;
                // Marks the end of the chunked body; without it the reply would not be complete
                // after the last block.
                sink.done();
                return true;
            });
        });
        // Joins the content type, the X-Test header and the body with bars. A missing header reads
        // as an empty string, so a plain JSON post comes back with two bars in a row.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Test") +
                                "|" + req.body,
                            "text/plain");
        });
        server.Hang("/hang");
        server.Start();
    }

    // Sends and runs frames until the callback has run; counts the frames it took.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        const auto mainThread = std::this_thread::get_id();
        // The callback writes to locals of this method by reference, which works because the
        // method keeps running frames until the result is in.
        client.Send(std::move(request), [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = r;
        });
        const auto before = world.Time().FrameCount();
        EXPECT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }));
        frames = world.Time().FrameCount() - before;
        // A failed wait above is a non-fatal EXPECT, so the code gets here even without a reply;
        // the default response avoids reading an empty optional.
        return got.value_or(HttpResponse{});
    }

    // Order matters: the client is built from the world's dispatcher, so the world comes before
    // it. Destruction runs backwards, so the client goes first, then the world, then the server.
    LocalHttpServer server;
    engine::World world;
    HttpClient client{world.Dispatcher()};
    std::int64_t frames = 0;
};

TEST_F(HttpClientTest, StatusBodyAndHeadersOfAReply) {
    struct Case {
        const char* path;
        long status;
        const char* body;
        bool ok;
    };
    const Case cases[] = {
        {"/ok", 200, "hello", true},
        {"/missing", 404, "no such thing", false},
        {"/broken", 503, "down", false},
    };
    // A 404 or 503 is still a complete reply: error stays None and the body is kept, while Ok() is
    // false.
    for (const auto& c : cases) {
        const HttpResponse r = Fetch(HttpRequest::Get(server.Url(c.path)));
        EXPECT_EQ(r.error, HttpError::None) << c.path << ": " << r.Describe();
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.Ok(), c.ok) << c.path;
    }
    // The server sets "ETag" and the test asks for "etag", so header lookup has to ignore case.
    EXPECT_EQ(Fetch(HttpRequest::Get(server.Url("/ok"))).Header("etag"), "\"v1\"");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, PostsJsonFormAndRawBodiesByteForByte) {
    // The length is given because the data holds a zero byte; built from the literal alone, the
    // string would stop after two bytes.
    const std::string binary("\x1f\x8b\x00\x01\xff", 5);
    struct Case {
        HttpRequest request;
        std::string expected;
    };
    Case cases[] = {
        {HttpRequest::PostJson(server.Url("/echo"), R"({"a":1})"), "application/json||{\"a\":1}"},
        {HttpRequest::PostForm(server.Url("/echo"), {{"title", "a b&c"}, {"text", "100%"}}),
         "application/x-www-form-urlencoded||title=a%20b%26c&text=100%25"},
        {HttpRequest::PostRaw(server.Url("/echo"), binary, "application/octet-stream"),
         "application/octet-stream||" + binary},
    };
    // One case carries an extra header; the other two keep an empty middle field, which shows that
    // nothing leaks in.
    cases[0].request.headers.emplace_back("X-Test", "yes");
    cases[0].expected = "application/json|yes|{\"a\":1}";
    for (auto& c : cases) {
        const HttpResponse r = Fetch(c.request);
        EXPECT_TRUE(r.Ok()) << r.Describe();
        EXPECT_EQ(r.body, c.expected);
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOutWhileTheFramesRun) {
    HttpRequest request = HttpRequest::Get(server.Url("/hang"));
    request.timeoutMs = 300;
    const HttpResponse r = Fetch(request);
    EXPECT_EQ(r.error, HttpError::Timeout) << r.Describe();
    // No reply arrived, so there is no status code to report.
    EXPECT_EQ(r.status, 0);
    EXPECT_GT(frames, 1) << "the frame loop kept running while the request waited";
}

TEST_F(HttpClientTest, ARefusedConnectionIsReported) {
    const testing_support::RefusingPort refusing;
    const HttpResponse r = Fetch(HttpRequest::Get(refusing.Url("/ok")));
    EXPECT_EQ(r.error, HttpError::ConnectFailed) << r.Describe();
    EXPECT_FALSE(r.Ok());
}

TEST_F(HttpClientTest, ABodyOverTheLimitIsRefusedNotKept) {
    for (const char* path : {"/big", "/big-chunked"}) { // announced size, and chunks of unknown total
        HttpRequest request = HttpRequest::Get(server.Url(path));
        // A quarter of what both paths send, so the limit is hit whether the length was announced
        // or not.
        request.maxBodyBytes = 64 * 1024;
        const HttpResponse r = Fetch(request);
        EXPECT_EQ(r.error, HttpError::BodyTooLarge) << path << ": " << r.Describe();
        EXPECT_TRUE(r.body.empty()) << path;
    }
    HttpRequest request = HttpRequest::Get(server.Url("/big"));
    request.maxBodyBytes = 256 * 1024; // exactly the size: accepted
    EXPECT_TRUE(Fetch(request).Ok());
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    // Cancelled while the server still holds the reply.
    bool hungCalled = false;
    const auto hung =
        client.Send(HttpRequest::Get(server.Url("/hang")), [&](const HttpResponse&) { hungCalled = true; });
    // Runs a frame with the request under way, so the cancel does not come straight after Send.
    world.Frame();
    client.Cancel(hung);
    server.Release();

    // Cancelled after the result was already queued for the main thread.
    bool queuedCalled = false;
    const auto queued =
        client.Send(HttpRequest::Get(server.Url("/ok")), [&](const HttpResponse&) { queuedCalled = true; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Sleeps instead of running frames, because a frame would deliver the result before it can be
    // cancelled. The 20 second limit keeps a lost reply from hanging the test.
    while (world.Dispatcher().Pending() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(world.Dispatcher().Pending(), 0u);
    client.Cancel(queued);

    // A whole new request and five more frames give a stray callback time to show itself before
    // the flags are checked.
    EXPECT_TRUE(Fetch(HttpRequest::Get(server.Url("/ok"))).Ok());
    world.Frames(5);
    EXPECT_FALSE(hungCalled);
    EXPECT_FALSE(queuedCalled);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ShutdownDoesNotWaitForAStuckRequest) {
    HttpRequest request = HttpRequest::Get(server.Url("/hang"));
    // One minute, so the request's own timeout cannot be what lets the shutdown finish.
    request.timeoutMs = 60000;
    bool called = false;
    client.Send(request, [&](const HttpResponse&) { called = true; });
    world.Frames(3);
    EXPECT_TRUE(client.Shutdown()) << "the worker stopped within the shutdown bound";
    // After shutdown Send returns the id 0 and the callback stays unused, which the shared flag
    // below also checks.
    EXPECT_EQ(client.Send(HttpRequest::Get(server.Url("/ok")), [&](const HttpResponse&) { called = true; }),
              0u);
    world.Frames(3);
    EXPECT_FALSE(called);
}

// Parameter names stay and their values become ***, while the fragment is dropped. UrlEncode turns
// the slash into %2F but leaves the tilde alone.
TEST(HttpUrlTest, RedactedUrlHidesEveryQueryValue) {
    EXPECT_EQ(engine::RedactedUrl("https://h/v1/p:fetch?key=SECRET&x=1#frag"),
              "https://h/v1/p:fetch?key=***&x=***");
    EXPECT_EQ(engine::RedactedUrl("http://h/path"), "http://h/path");
    EXPECT_EQ(engine::UrlEncode("a b/c~"), "a%20b%2Fc~");
}

} // namespace
