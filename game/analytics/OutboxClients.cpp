/*
 * Stands in for three analytics services by turning each call into a small JSON text and appending
 * it to the shared outbox with the clock's current time. Each constructor sets its service's cap
 * before any event can be added. The outbox is held by reference and must outlive the clients.
 */
#include "game/analytics/OutboxClients.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsOutbox.h"

namespace CorvaneSDKSlim {

std::int64_t SystemUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

OutboxAppMetricaClient::OutboxAppMetricaClient(AnalyticsOutbox& outbox, UnixMsClock now)
    : m_outbox(outbox), m_now(std::move(now)) {
    m_outbox.ServiceCap(kService, kNoClientCap);
}

OutboxAppsFlyerClient::OutboxAppsFlyerClient(AnalyticsOutbox& outbox, UnixMsClock now)
    : m_outbox(outbox), m_now(std::move(now)) {
    m_outbox.ServiceCap(kService, kNoClientCap);
}

OutboxFacebookClient::OutboxFacebookClient(AnalyticsOutbox& outbox, UnixMsClock now)
    : m_outbox(outbox), m_now(std::move(now)) {
    m_outbox.ServiceCap(kService, kNoClientCap);
}

void OutboxAppMetricaClient::ReportEvent(const std::string& name, const AppMetricaParams& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        const std::string& key = param.first; // a lambda may not capture a structured binding (clang 14)
        // Assigning inside the visit keeps each value's own JSON type, so a number is not stored
        // as text.
        std::visit([&p, &key](const auto& v) { p[key] = v; }, param.second);
    }
    const nlohmann::ordered_json event{{"event", name}, {"params", p}};
    m_outbox.Append(kService, event.dump(), m_now());
}

void OutboxAppsFlyerClient::InitSDK(const std::string& /*devKey*/, const std::string& appId) {
    // The developer key is a credential: it is not written to the outbox.
    m_appId = appId;
}

void OutboxAppsFlyerClient::SendEvent(const std::string& name,
                                      const std::map<std::string, std::string>& values) {
    // Events sent before StartSDK are dropped, not held back for later.
    if (!m_started)
        return;
    const nlohmann::ordered_json event{{"eventName", name}, {"eventValue", values}, {"app_id", m_appId}};
    m_outbox.Append(kService, event.dump(), m_now());
}

void OutboxFacebookClient::Init(std::function<void()> onInitComplete) {
    // Set before the callback, which runs inside this call and may already ask IsInitialized.
    m_initialized = true;
    if (onInitComplete)
        onInitComplete();
}

void OutboxFacebookClient::ActivateApp() {
    m_outbox.Append(kService, R"({"event":"activate_app"})", m_now());
}

} // namespace CorvaneSDKSlim
