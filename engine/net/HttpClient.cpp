/*
 * Runs HTTP requests through libcurl, either on one background worker per client or blocking on
 * the caller's thread. Send stores the callback, queues a Transfer and starts the worker on first
 * use; the worker drives the active transfers with one multi handle and queues each result on the
 * dispatcher, where the callback is looked up and called. Cancel and Shutdown remove callbacks
 * first, so a result already queued finds nothing to call. PerformBlocking shares the setup,
 * address check and error mapping but needs no worker.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/Trim.h"
#include "engine/net/CurlApi.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/ServiceUrl.h"

namespace engine {
using namespace curl_api;
namespace {

// Several clients' workers and blocking callers may get here together, and call_once lets one of
// them do the work while the rest wait. The library must be loaded first, since this already calls
// into curl.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer on the worker: the easy handle and everything it points into.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes before the header list, because it points to the list without owning
    // it. A handle added to a multi handle must be removed from it before this runs.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly the limit is accepted. With a limit of 100 and 90 bytes held, a piece of
    // 20 makes 110 and aborts; the flag lets ErrorOf tell this from other write errors.
    if (t.response.body.size() + n > t.request.maxBodyBytes) {
        t.tooLarge = true;
        return 0; // a short count aborts the transfer
    }
    t.response.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Curl does not end the line with a null, so the length counts. The split is at the first
    // colon, which keeps later colons in the value; the blank line that closes the headers has
    // none and is skipped. Repeated names stay separate entries.
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        t.response.headers.clear(); // a new reply (after a 100 Continue): only its headers count
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        t.response.headers.emplace_back(Lowered(Trimmed(line.substr(0, colon))),
                                        std::string(Trimmed(line.substr(colon + 1))));
    }
    return n;
}

HttpError ErrorOf(CURLcode code, bool tooLarge) {
    switch (code) {
    case CURLE_OK:
        return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::ConnectFailed;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpError::BodyTooLarge;
    // Curl reports a short count from OnBody only as a write error, so the flag has to supply the
    // reason.
    case CURLE_WRITE_ERROR:
        return tooLarge ? HttpError::BodyTooLarge : HttpError::Other;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return HttpError::Tls;
    default:
        return HttpError::Other;
    }
}

bool Prepare(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy)
        return false;
    CURL* h = t.easy;
    const HttpRequest& r = t.request;
    // Curl copies the address. Redirects are not followed unless asked for, so a 3xx reply comes
    // back as it is.
    curl_easy_setopt(h, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    // Refused up front when the reply announces its size; otherwise OnBody counts.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    // Curl keeps this address for its callbacks, so a Transfer must not move once prepared; the
    // worker moves only the unique_ptr that owns it.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Other methods go out as curl's default GET, and their body is ignored.
    if (r.method == HttpMethod::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Curl does not copy this body, so the request must stay unchanged until the transfer
        // ends.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.body.data());
        // No "Expect: 100-continue" round trip for larger bodies.
        t.headers = curl_slist_append(t.headers, "Expect:");
        if (!r.contentType.empty())
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
    }
    for (const auto& [name, value] : r.headers)
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    // Set after the last append, because appending to an empty list is what creates its head. Curl
    // copies the strings but not the list.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, t.headers);
    return true;
}

// The address check, before any name lookup or connection; false (with the error set) when refused.
bool Admitted(Transfer& t) {
    std::string problem = ServiceUrlProblem(t.request.url);
    if (problem.empty())
        return true;
    t.response.error = HttpError::Refused;
    t.response.errorText = std::move(problem);
    return false;
}

void Finish(Transfer& t, CURLcode code) {
    HttpResponse& r = t.response;
    r.error = ErrorOf(code, t.tooLarge);
    // An HTTP failure is not a transfer error: a 404 ends with HttpError::None and status 404.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Only an oversized body is dropped and its memory released; after other errors the part
    // received stays in the response.
    if (r.error == HttpError::BodyTooLarge) {
        r.body.clear();
        r.body.shrink_to_fit();
        r.errorText = fmt::format("the reply body is larger than {} bytes", t.request.maxBodyBytes);
    } else if (r.error != HttpError::None) {
        r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    }
}

} // namespace

// What the main thread and the worker share; the worker keeps it alive as long as it runs.
struct HttpClient::Shared {
    std::mutex mutex;
    std::condition_variable finishedChanged;
    // Wakes a worker that has no multi handle (curl could not be loaded).
    std::condition_variable incomingChanged;
    CURLM* multi = nullptr;
    // Not owned. Deliver uses it under the mutex and only before stop is set, so it has to live
    // until the client has shut down.
    MainThreadDispatcher* dispatcher = nullptr;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<HttpRequestId> cancelled;
    bool stop = false;
    // The worker starts with the first request, so a client that never sends never loads curl.
    bool started = false;
    // Set before the multi handle is cleaned up, while finished is set after, so wake-ups end
    // before the handle goes.
    bool multiClosed = false;
    bool finished = false;
    // Set while the worker delivers: the weak link the queued results use to find their callbacks.
    std::weak_ptr<Callbacks> callbacks;

    // Wakes the worker's poll; safe until the worker closes the multi handle.
    void WakeLocked() {
        // The caller holds the mutex. Before the handle exists no wake-up is lost, because the
        // worker reads the queues before its first poll.
        if (!multiClosed && multi)
            curl_multi_wakeup(multi);
        incomingChanged.notify_all();
    }

    void Run();
    // Without curl every request ends with `missing` as its error.
    void RunWithout(const std::string& missing);
    void MarkFinished();
    void Deliver(std::unique_ptr<Transfer> t);
};

// Main thread only: the callbacks of the requests in flight.
struct HttpClient::Callbacks {
    std::unordered_map<HttpRequestId, HttpCallback> byId;
};

void HttpClient::Shared::Deliver(std::unique_ptr<Transfer> t) {
    const std::lock_guard lock(mutex);
    // Checked under the same lock Shutdown takes to set stop, so nothing is queued on the
    // dispatcher after that.
    if (stop)
        return;
    if (t->response.error != HttpError::None)
        log::Warn("HTTP {}: {}", RedactedUrl(t->request.url), t->response.Describe());
    dispatcher->Enqueue([weak = callbacks, id = t->id, response = std::move(t->response)] {
        const auto live = weak.lock();
        if (!live)
            return;
        const auto it = live->byId.find(id);
        if (it == live->byId.end())
            return; // cancelled
        // Taken out of the map before the call, so the callback may send or cancel requests
        // without disturbing this entry. The local shared pointer keeps the map alive even if the
        // callback destroys the client.
        const HttpCallback done = std::move(it->second);
        live->byId.erase(it);
        done(response);
    });
}

void HttpClient::Shared::MarkFinished() {
    const std::lock_guard lock(mutex);
    multiClosed = true;
    finished = true;
    finishedChanged.notify_all();
}

void HttpClient::Shared::RunWithout(const std::string& missing) {
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> starting;
        {
            std::unique_lock lock(mutex);
            incomingChanged.wait(lock, [this] { return stop || !incoming.empty(); });
            if (stop)
                break;
            starting.swap(incoming);
        }
        // Runs after the lock is released, since Deliver takes the same mutex, which is not
        // recursive.
        for (auto& t : starting) {
            t->response.error = HttpError::Other;
            t->response.errorText = missing;
            Deliver(std::move(t));
        }
    }
    MarkFinished();
}

void HttpClient::Shared::Run() {
    if (std::string missing; !Library().Load(missing)) {
        log::Warn("HTTP: {}; requests fail", missing);
        RunWithout(missing);
        return;
    }
    InitCurlOnce();
    CURLM* const handle = curl_multi_init();
    {
        // Locked because WakeLocked reads the pointer from other threads. Only this thread writes
        // it, so the reads below need no lock.
        const std::lock_guard lock(mutex);
        multi = handle;
    }
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> active;
    std::unordered_map<CURL*, HttpRequestId> byHandle;
    const auto drop = [&](HttpRequestId id) {
        const auto it = active.find(id);
        if (it == active.end())
            return;
        // The handle leaves the multi handle first, because erasing the transfer destroys it. An
        // id that has already finished is not found and ignored.
        curl_multi_remove_handle(multi, it->second->easy);
        byHandle.erase(it->second->easy);
        active.erase(it);
    };
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> starting;
        std::vector<HttpRequestId> cancelling;
        {
            const std::lock_guard lock(mutex);
            if (stop)
                break;
            starting.swap(incoming);
            cancelling.swap(cancelled);
        }
        for (auto& t : starting) {
            // A request cancelled before it was started is dropped without touching the network;
            // the later drop of its id finds nothing.
            if (std::find(cancelling.begin(), cancelling.end(), t->id) != cancelling.end())
                continue;
            if (!Admitted(*t)) {
                Deliver(std::move(t));
                continue;
            }
            if (!Prepare(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->response.error = HttpError::Other;
                t->response.errorText = "the request could not be started";
                Deliver(std::move(t));
                continue;
            }
            byHandle[t->easy] = t->id;
            const HttpRequestId id = t->id;
            active[id] = std::move(t);
        }
        for (const HttpRequestId id : cancelling)
            drop(id);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            const auto h = byHandle.find(msg->easy_handle);
            if (h == byHandle.end())
                continue;
            const HttpRequestId id = h->second;
            auto& t = active[id];
            // The message is read before the handle is removed, because removing it makes curl's
            // message pointer invalid.
            Finish(*t, msg->data.result);
            curl_multi_remove_handle(multi, t->easy);
            byHandle.erase(h);
            auto done = std::move(t);
            active.erase(id);
            Deliver(std::move(done));
        }
        // Returns early for curl's own timers, for socket activity and for a wake-up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : active)
        curl_multi_remove_handle(multi, t->easy);
    active.clear();
    {
        const std::lock_guard lock(mutex);
        // From here WakeLocked leaves the handle alone, so the cleanup below can run without the
        // lock.
        multiClosed = true;
    }
    curl_multi_cleanup(multi);
    MarkFinished();
}

namespace {
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer, which ErrorOf reports as HttpError::Other.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}
} // namespace

HttpResponse PerformBlocking(const HttpRequest& request, const std::atomic<bool>* cancel) {
    Transfer t;
    t.request = request;
    if (std::string missing; !Library().Load(missing)) {
        t.response.error = HttpError::Other;
        t.response.errorText = missing;
        return std::move(t.response);
    }
    InitCurlOnce();
    if (!Admitted(t))
        return std::move(t.response);
    if (!Prepare(t)) {
        t.response.error = HttpError::Other;
        t.response.errorText = "the request could not be started";
        return std::move(t.response);
    }
    if (cancel) {
        // Curl makes no progress calls by default, so without this the cancel flag would not be
        // looked at.
        curl_easy_setopt(t.easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(t.easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(t.easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    }
    Finish(t, curl_easy_perform(t.easy));
    // A member is not moved implicitly on return, so without the move the whole body would be
    // copied.
    return std::move(t.response);
}

HttpClient::HttpClient(MainThreadDispatcher& dispatcher)
    : m_shared(std::make_shared<Shared>()), m_callbacks(std::make_shared<Callbacks>()) {
    m_shared->dispatcher = &dispatcher;
    m_shared->callbacks = m_callbacks;
}

HttpClient::~HttpClient() {
    Shutdown();
}

// After shutdown it returns 0 and the callback is never called.
HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
    if (m_shutDown)
        return 0;
    auto t = std::make_unique<Transfer>();
    t->id = ++m_nextId;
    t->request = std::move(request);
    // Registered before the transfer is queued, so the result can find it.
    m_callbacks->byId[t->id] = std::move(done);
    const HttpRequestId id = t->id;
    const std::lock_guard lock(m_shared->mutex);
    m_shared->incoming.push_back(std::move(t));
    if (!m_shared->started) {
        m_shared->started = true;
        // The thread holds its own reference to the shared state, so a worker that outlasts the
        // client still has valid data.
        std::thread([shared = m_shared] { shared->Run(); }).detach();
    }
    m_shared->WakeLocked();
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    // The callback is gone at once, even if its result is already queued; the worker drops the
    // transfer itself later.
    if (m_callbacks->byId.erase(id) == 0)
        return;
    const std::lock_guard lock(m_shared->mutex);
    m_shared->cancelled.push_back(id);
    m_shared->WakeLocked();
}

std::size_t HttpClient::InFlight() const {
    // Counts a finished request until its callback is about to run.
    return m_callbacks->byId.size();
}

bool HttpClient::Shutdown() {
    if (m_shutDown)
        return true;
    m_shutDown = true;
    m_callbacks->byId.clear();
    std::unique_lock lock(m_shared->mutex);
    m_shared->stop = true;
    if (!m_shared->started)
        return true;
    m_shared->WakeLocked();
    // Waiting releases the mutex, which the worker needs to see stop and to report that it has
    // finished.
    const bool finished =
        m_shared->finishedChanged.wait_for(lock, kShutdownWait, [this] { return m_shared->finished; });
    if (!finished)
        log::Warn("HTTP: a transfer is still stuck at shutdown; it is left to end on its own");
    return finished;
}

} // namespace engine
