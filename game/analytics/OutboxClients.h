#pragma once
// The services without a desktop client (AppMetrica, AppsFlyer, Facebook): their events go to the
// outbox under the service's name and stay there, inspectable with `bouncetrack analytics list`.
// Each of these services keeps at most kNoClientCap events (the newest), under a cap of its own,
// so they never take room from the events a collector is waiting for.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/analytics/AnalyticsClients.h"

namespace CorvaneSDKSlim {

class AnalyticsOutbox;

// Local Unix milliseconds; the outbox records when each event was made.
using UnixMsClock = std::function<std::int64_t()>;
std::int64_t SystemUnixMs();

inline constexpr std::size_t kNoClientCap = 1000;

class OutboxAppMetricaClient final : public IAppMetricaClient {
public:
    static constexpr const char* kService = "AppMetrica";
    OutboxAppMetricaClient(AnalyticsOutbox& outbox, UnixMsClock now);
    void ReportEvent(const std::string& name, const AppMetricaParams& params) override;
    void SendEventsBuffer() override {}

private:
    AnalyticsOutbox& m_outbox;
    UnixMsClock m_now;
};

class OutboxAppsFlyerClient final : public IAppsFlyerClient {
public:
    static constexpr const char* kService = "AppsFlyer";
    OutboxAppsFlyerClient(AnalyticsOutbox& outbox, UnixMsClock now);
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void StartSDK() override { m_started = true; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

private:
    AnalyticsOutbox& m_outbox;
    UnixMsClock m_now;
    std::string m_appId;
    bool m_started = false;
};

class OutboxFacebookClient final : public IFacebookClient {
public:
    static constexpr const char* kService = "Facebook";
    OutboxFacebookClient(AnalyticsOutbox& outbox, UnixMsClock now);
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

private:
    AnalyticsOutbox& m_outbox;
    UnixMsClock m_now;
    bool m_initialized = false;
};

} // namespace CorvaneSDKSlim
