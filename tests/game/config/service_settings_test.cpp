// Every service that takes an address from the settings refuses the same tricks, through the one
// check: the remote configuration, the QA upload and the analytics collector.
#include <gtest/gtest.h>

#include "game/analytics/GameAnalyticsClient.h"
#include "game/config/QAReportSettings.h"
#include "game/config/RemoteConfigSettings.h"

namespace {

using namespace CorvaneSDKSlim;

TEST(ServiceSettingsTest, EveryServiceRefusesAForeignHostBehindLoopbackText) {
    for (const char* url : {"http://localhost:80@host.invalid:9", "http://localhost.attacker.invalid",
                            "http://127.0.0.1.attacker.invalid:9/"}) {
        RemoteConfigEditor remote;
        remote.Url = url;
        remote.ProjectId = remote.ApiKey = remote.AppId = "x";
        EXPECT_NE(remote.Problem().find("RemoteConfig/Url"), std::string::npos) << url;
        QAReportEditor qa;
        qa.Url = url;
        qa.ChannelId = qa.Token = "x";
        EXPECT_NE(qa.Problem().find("QAReport/Url"), std::string::npos) << url;
        const GameAnalyticsEndpoint collector{url, "abc123", "secret"};
        EXPECT_NE(collector.Problem().find("GameAnalyticsUrl"), std::string::npos) << url;
    }
    const GameAnalyticsEndpoint local{"http://127.0.0.1:9", "abc123", "secret"};
    EXPECT_EQ(local.Problem(), "");
}

} // namespace
