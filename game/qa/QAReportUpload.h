#pragma once
// The upload of a QA report to the QA collection service: a form POST to Url + "/projects-init" with
// the query keys "token" and "state" = "post" and the form fields "channelId", "bundleId", "title",
// "fileName" and "text" (the report's JSON). The token is only ever in the request; addresses that
// are logged have it replaced by "***".
#include <string>

#include "engine/net/HttpClient.h"
#include "game/config/QAReportSettings.h"

namespace CorvaneSDKSlim::QAReport {

engine::HttpRequest MakeUploadRequest(const QAReportEditor& i_Settings, const std::string& i_BundleId,
                                      const std::string& i_FileName, const std::string& i_Json);

} // namespace CorvaneSDKSlim::QAReport
