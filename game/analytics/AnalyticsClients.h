#pragma once
// The small interfaces the analytics manager talks to, one per outside service. The manager never
// reaches a service any other way; tests give it clients of their own.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace CorvaneSDKSlim {

enum class eGAProgressionStatus { Start, Complete, Fail };
enum class eGAErrorSeverity { Debug, Info, Warning, Error, Critical };

class IGameAnalyticsClient {
public:
    virtual ~IGameAnalyticsClient() = default;
    // The values each custom dimension may take; others are refused.
    virtual void SetAvailableCustomDimensions01(std::vector<std::string> values) = 0;
    virtual void SetAvailableCustomDimensions02(std::vector<std::string> values) = 0;
    virtual void SetAvailableCustomDimensions03(std::vector<std::string> values) = 0;
    virtual void SetCustomDimension01(const std::string& value) = 0;
    // Starts the session; events before it are dropped.
    virtual void Initialize() = 0;
    // How many more error events this session may send.
    virtual int ErrorAllowance() const = 0;
    virtual void ErrorAllowance(int count) = 0;
    virtual void AddDesignEvent(const std::string& eventId, double value) = 0;
    virtual void AddProgressionEvent(eGAProgressionStatus status, const std::string& progression01) = 0;
    virtual void AddErrorEvent(eGAErrorSeverity severity, const std::string& message) = 0;
    // Ends the session (the game closes).
    virtual void EndSession() {}
};

// A parameter value of an AppMetrica event: a whole number, a real number or a text.
using AppMetricaValue = std::variant<std::int64_t, double, std::string>;
using AppMetricaParams = std::vector<std::pair<std::string, AppMetricaValue>>;

class IAppMetricaClient {
public:
    virtual ~IAppMetricaClient() = default;
    virtual void ReportEvent(const std::string& name, const AppMetricaParams& params) = 0;
    virtual void SendEventsBuffer() = 0;
};

class IAppsFlyerClient {
public:
    virtual ~IAppsFlyerClient() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

class IFacebookClient {
public:
    virtual ~IFacebookClient() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace CorvaneSDKSlim
