/*
 * Builds the HTTP request that carries a finished report to the collection service, without
 * sending it: the token travels in the query, the report and its labels in the form body.
 */
#include "game/qa/QAReportUpload.h"

namespace CorvaneSDKSlim::QAReport {

engine::HttpRequest MakeUploadRequest(const QAReportEditor& i_Settings, const std::string& i_BundleId,
                                      const std::string& i_FileName, const std::string& i_Json) {
    std::string base = i_Settings.Url;
    // Strips every trailing slash, so a base ending in "//" still gives one slash before the path;
    // an empty base stays empty.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string url =
        base + "/projects-init?token=" + engine::UrlEncode(i_Settings.Token) + "&state=post";
    // The file name doubles as the title.
    engine::HttpRequest request = engine::HttpRequest::PostForm(url, {{"channelId", i_Settings.ChannelId},
                                                                      {"bundleId", i_BundleId},
                                                                      {"title", i_FileName},
                                                                      {"fileName", i_FileName},
                                                                      {"text", i_Json}});
    // A report of a long session runs to megabytes; the reply is small.
    request.timeoutMs = 60000;
    request.maxBodyBytes = 64 * 1024;
    return request;
}

} // namespace CorvaneSDKSlim::QAReport
