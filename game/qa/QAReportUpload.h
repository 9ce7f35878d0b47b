#pragma once
// The upload of a QA report to the QA collection service: a form POST to Url + "/projects-init" with
// the query keys "token" and "state" = "post" and the form fields "channelId", "bundleId", "title",
// "fileName" and "text" (the report's JSON). The token is only ever in the request; addresses that
// are logged have it replaced by "***".
#include <string>

#include "engine/net/HttpClient.h"
#include "game/config/QAReportSettings.h"

namespace CorvaneSDKSlim::QAReport {

// What the service's answer to an upload says. A 2xx answer is a success unless its body is a JSON
// object whose "ok" is false (with "error" as the reason); an "ok" or "error" of another type makes
// the answer malformed, which counts as a failed upload. Never throws.
struct UploadAnswer {
    bool ok = false;
    std::string why; // for the log line; control characters shown as '?'
};
UploadAnswer ReadUploadAnswer(const engine::HttpResponse& i_Reply);

engine::HttpRequest MakeUploadRequest(const QAReportEditor& i_Settings, const std::string& i_BundleId,
                                      const std::string& i_FileName, const std::string& i_Json);

} // namespace CorvaneSDKSlim::QAReport
