// The browser build's HttpClient: each request is the browser's own XMLHttpRequest through
// emscripten's Fetch. Requests sent from the main thread run asynchronously and their results come
// back through the main-thread dispatcher, as on the desktop; PerformBlocking runs a synchronous
// request, which browsers allow on worker threads only (the analytics uploader's thread is one).
//
// What the browser decides instead of us: TLS, proxies and name lookups are its own; redirects are
// followed; a reply body is refused over the request's limit once it has arrived (the browser
// gives no way to stop it midway); there is no separate connect timeout, only the total one. A
// page may only reach servers that allow it (CORS): a refusal looks like no connection.
#include "engine/net/HttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/Trim.h"
#include "engine/net/MainThreadDispatcher.h"

namespace engine {
namespace {

// A request while it is under way: the strings emscripten reads, kept alive until it ends.
struct FetchTransfer {
    HttpRequestId id = 0;
    HttpRequest request;
    std::vector<std::string> headerText;
    std::vector<const char*> headerPointers;
    std::chrono::steady_clock::time_point start;
};

void FillAttributes(FetchTransfer& t, emscripten_fetch_attr_t& attr) {
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, t.request.method == HttpMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, t.request.timeoutMs));
    if (t.request.method == HttpMethod::Post) {
        attr.requestData = t.request.body.data();
        attr.requestDataSize = t.request.body.size();
        if (!t.request.contentType.empty()) {
            t.headerText.emplace_back("Content-Type");
            t.headerText.push_back(t.request.contentType);
        }
    }
    for (const auto& [name, value] : t.request.headers) {
        t.headerText.push_back(name);
        t.headerText.push_back(value);
    }
    for (const std::string& text : t.headerText)
        t.headerPointers.push_back(text.c_str());
    t.headerPointers.push_back(nullptr);
    attr.requestHeaders = t.headerPointers.data();
}

// Reply headers arrive as "name: value\r\n" lines.
void ParseHeaders(emscripten_fetch_t* fetch, HttpResponse& r) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0)
        return;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            r.headers.emplace_back(Lowered(Trimmed(line.substr(0, colon))),
                                   std::string(Trimmed(line.substr(colon + 1))));
        }
        start = end + 1;
    }
}

// Closes a fetch without its callbacks: emscripten_fetch_close calls onerror for a fetch it sees
// in flight (a timed-out one included), which must not end the transfer a second time.
void CloseQuietly(emscripten_fetch_t* fetch) {
    fetch->__attributes.onsuccess = nullptr;
    fetch->__attributes.onerror = nullptr;
    emscripten_fetch_close(fetch);
}

HttpResponse ResponseOf(emscripten_fetch_t* fetch, const FetchTransfer& t) {
    HttpResponse r;
    r.status = fetch->status;
    if (r.status == 0) {
        const auto took = std::chrono::steady_clock::now() - t.start;
        const bool timedOut = took >= std::chrono::milliseconds(t.request.timeoutMs);
        r.error = timedOut ? HttpError::Timeout : HttpError::ConnectFailed;
        r.errorText = timedOut ? fmt::format("no reply within {} ms", t.request.timeoutMs)
                               : "the browser could not reach the server (or the server refused the page)";
        return r;
    }
    if (static_cast<std::size_t>(fetch->numBytes) > t.request.maxBodyBytes) {
        r.error = HttpError::BodyTooLarge;
        r.errorText = fmt::format("the reply passed {} bytes", t.request.maxBodyBytes);
        r.status = 0;
        return r;
    }
    if (fetch->data && fetch->numBytes > 0)
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    ParseHeaders(fetch, r);
    return r;
}

} // namespace

struct HttpClient::Callbacks {
    std::unordered_map<HttpRequestId, HttpCallback> byId;
};

// Everything lives on the main thread here: the fetches start and end there.
struct HttpClient::Shared : std::enable_shared_from_this<HttpClient::Shared> {
    MainThreadDispatcher* dispatcher = nullptr;
    std::weak_ptr<Callbacks> callbacks;
    std::unordered_map<HttpRequestId, emscripten_fetch_t*> active;
    bool stop = false;

    struct Transfer : FetchTransfer {
        std::weak_ptr<Shared> owner;
    };

    static void OnDone(emscripten_fetch_t* fetch) {
        std::unique_ptr<Transfer> t(static_cast<Transfer*>(fetch->userData));
        HttpResponse response = ResponseOf(fetch, *t);
        CloseQuietly(fetch);
        const auto shared = t->owner.lock();
        if (!shared || shared->stop)
            return;
        shared->active.erase(t->id);
        // The answer is handed over in the frame loop, like every answer from outside.
        shared->dispatcher->Enqueue(
            [callbacks = shared->callbacks, id = t->id, response = std::move(response)] {
                const auto live = callbacks.lock();
                if (!live)
                    return;
                const auto it = live->byId.find(id);
                if (it == live->byId.end())
                    return; // cancelled
                HttpCallback done = std::move(it->second);
                live->byId.erase(it);
                done(response);
            });
    }
};

HttpClient::HttpClient(MainThreadDispatcher& dispatcher)
    : m_shared(std::make_shared<Shared>()), m_callbacks(std::make_shared<Callbacks>()) {
    m_shared->dispatcher = &dispatcher;
    m_shared->callbacks = m_callbacks;
}

HttpClient::~HttpClient() {
    Shutdown();
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
    if (m_shutDown)
        return 0;
    auto t = std::make_unique<Shared::Transfer>();
    t->id = ++m_nextId;
    t->request = std::move(request);
    t->owner = m_shared;
    t->start = std::chrono::steady_clock::now();
    emscripten_fetch_attr_t attr;
    FillAttributes(*t, attr);
    attr.onsuccess = Shared::OnDone;
    attr.onerror = Shared::OnDone;
    attr.userData = t.get();
    const HttpRequestId id = t->id;
    m_callbacks->byId[id] = std::move(done);
    const std::string url = t->request.url;
    Shared::Transfer* raw = t.release(); // owned by the fetch until it ends
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str())) {
        m_shared->active[id] = fetch;
        return id;
    }
    delete raw;
    HttpResponse refused;
    refused.error = HttpError::Other;
    refused.errorText = "the browser refused the request";
    m_shared->dispatcher->Enqueue([callbacks = std::weak_ptr<Callbacks>(m_callbacks), id, refused] {
        if (const auto live = callbacks.lock())
            if (auto node = live->byId.extract(id))
                node.mapped()(refused);
    });
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    if (m_callbacks->byId.erase(id) == 0)
        return;
    if (const auto it = m_shared->active.find(id); it != m_shared->active.end()) {
        // Closing a fetch under way aborts it; its callbacks never run, so the transfer goes here.
        emscripten_fetch_t* fetch = it->second;
        m_shared->active.erase(it);
        delete static_cast<Shared::Transfer*>(fetch->userData);
        CloseQuietly(fetch);
    }
}

std::size_t HttpClient::InFlight() const {
    return m_callbacks->byId.size();
}

bool HttpClient::Shutdown() {
    if (m_shutDown)
        return true;
    m_shutDown = true;
    m_callbacks->byId.clear();
    m_shared->stop = true;
    for (const auto& [id, fetch] : m_shared->active) {
        delete static_cast<Shared::Transfer*>(fetch->userData);
        CloseQuietly(fetch);
    }
    m_shared->active.clear();
    return true;
}

HttpResponse PerformBlocking(const HttpRequest& request, const std::atomic<bool>* cancel) {
    (void)cancel; // a synchronous request cannot be stopped; it ends at its timeout at the latest
    if (emscripten_is_main_runtime_thread()) {
        HttpResponse r;
        r.error = HttpError::Other;
        r.errorText = "a blocking request cannot run on the browser's main thread";
        return r;
    }
    FetchTransfer t;
    t.request = request;
    t.start = std::chrono::steady_clock::now();
    emscripten_fetch_attr_t attr;
    FillAttributes(t, attr);
    attr.attributes |= EMSCRIPTEN_FETCH_SYNCHRONOUS;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!fetch) {
        HttpResponse r;
        r.error = HttpError::Other;
        r.errorText = "the browser refused the request";
        return r;
    }
    HttpResponse response = ResponseOf(fetch, t);
    CloseQuietly(fetch);
    return response;
}

} // namespace engine
