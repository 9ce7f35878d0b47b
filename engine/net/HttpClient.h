#pragma once
// HTTP(S) requests for the game's outside services, on libcurl. Requests run on one worker thread
// that drives every transfer through curl's multi interface; each result is handed back through
// the main-thread dispatcher, so callers get their callback on the main thread, in the frame loop.
//
// Every address passes ServiceUrlProblem (engine/net/ServiceUrl.h) before anything is sent: plain
// http goes only to this machine. TLS peers and host names are always verified, and proxies come from the
// usual environment variables (http_proxy, https_proxy, no_proxy), as curl reads them. A reply body larger
// than the request's limit is refused while it arrives, never buffered. Nothing here logs a query string or
// a header value: API keys travel in both.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MainThreadDispatcher;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Extra request headers, name and value.
    std::vector<std::pair<std::string, std::string>> headers;
    // The POST body, sent byte for byte (it may hold zeros, as gzip does).
    std::string body;
    std::string contentType;
    long connectTimeoutMs = 3000;
    // The whole transfer, connecting included.
    long timeoutMs = 10000;
    std::size_t maxBodyBytes = 1 << 20;

    static HttpRequest Get(std::string url);
    static HttpRequest PostJson(std::string url, std::string json);
    // Fields are URL-encoded in the order given.
    static HttpRequest PostForm(std::string url,
                                const std::vector<std::pair<std::string, std::string>>& fields);
    // A body already encoded, such as gzip: `contentEncoding` ("gzip") is sent when not empty.
    static HttpRequest PostRaw(std::string url, std::string bytes, std::string contentType,
                               std::string_view contentEncoding = {});
};

enum class HttpError {
    None,
    ConnectFailed, // no connection: refused, unreachable, unknown host
    Timeout,       // the connect or total timeout passed
    BodyTooLarge,  // the reply body passed the request's limit
    Tls,           // the TLS handshake or the peer's certificate failed
    Refused,       // the address failed the service address check; nothing was sent
    Other,
};

std::string_view HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    // What went wrong, for a log line; never holds the URL's query.
    std::string errorText;
    // 0 when no HTTP reply came.
    long status = 0;
    std::string body;
    // Reply headers, names in lower case.
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that name (any case), or empty.
    std::string Header(std::string_view name) const;
    bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    // "HTTP 404", "timed out: ...": a short account for logs and messages.
    std::string Describe() const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    // How long Shutdown waits for the worker before leaving it to finish alone.
    static constexpr std::chrono::milliseconds kShutdownWait{500};

    // Results go through `dispatcher`, which must outlive the client's callbacks (a world's).
    explicit HttpClient(MainThreadDispatcher& dispatcher);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; `done` runs once on the main thread with the result, unless the request is
    // cancelled first. After Shutdown the request is refused and `done` never runs (returns 0).
    HttpRequestId Send(HttpRequest request, HttpCallback done);
    // The callback of that request will not run, even when its result is already queued.
    void Cancel(HttpRequestId id);
    // Requests whose callback has neither run nor been cancelled.
    std::size_t InFlight() const;

    // Stops every transfer; no callback runs afterwards. Waits at most kShutdownWait for the
    // worker (a transfer stuck in a name lookup may hold it longer; it then ends on its own).
    // Returns false when the worker had to be left behind.
    bool Shutdown();

private:
    struct Shared;
    struct Callbacks;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Callbacks> m_callbacks;
    std::uint64_t m_nextId = 0;
    bool m_shutDown = false;
};

// Runs one request to its end on the calling thread and returns the result: for worker threads
// that own their pacing (the analytics uploader). When `cancel` is given and becomes true, the
// transfer stops within about a second with HttpError::Other.
HttpResponse PerformBlocking(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

// The URL with the value of every query parameter replaced by "***", for logs.
std::string RedactedUrl(std::string_view url);
// Percent-encodes everything but unreserved characters (RFC 3986).
std::string UrlEncode(std::string_view text);

} // namespace engine
