/*
 * Builds the upload request for a finished report and judges the service's reply. Both functions
 * work only on their arguments and keep no state; sending is left to the caller. The reply passes
 * through the HTTP status, then the JSON shape, then the "ok" flag, and the first failure sets the
 * reason.
 */
#include "game/qa/QAReportUpload.h"

#include <string_view>

#include <nlohmann/json.hpp>

namespace CorvaneSDKSlim::QAReport {
namespace {

// Limits service text to 200 bytes for the log. The unsigned cast matters: where char is signed,
// UTF-8 bytes from 0x80 up would be negative and turn into '?'.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

} // namespace

UploadAnswer ReadUploadAnswer(const engine::HttpResponse& i_Reply) {
    UploadAnswer a;
    if (!i_Reply.Ok()) {
        a.why = i_Reply.Describe();
        return a;
    }
    // With exceptions off, unparsable text gives a discarded value, which is not an object and so
    // takes the success branch below.
    const auto body = nlohmann::json::parse(i_Reply.body, nullptr, false);
    if (!body.is_object()) {
        a.ok = true; // a plain "ok" or an empty body
        return a;
    }
    const auto ok = body.find("ok");
    const auto error = body.find("error");
    // Types are checked before the get calls below, which would throw on a mismatch.
    if ((ok != body.end() && !ok->is_boolean()) || (error != body.end() && !error->is_string())) {
        a.why = "the service's answer is malformed: \"ok\" must be true or false and \"error\" a text";
        return a;
    }
    if (ok != body.end() && !ok->get<bool>()) {
        a.why = "the service refused the report";
        if (error != body.end())
            a.why += ": " + Printable(error->get<std::string>());
        return a;
    }
    a.ok = true;
    return a;
}

engine::HttpRequest MakeUploadRequest(const QAReportEditor& i_Settings, const std::string& i_BundleId,
                                      const std::string& i_FileName, const std::string& i_Json) {
    std::string base = i_Settings.Url;
    // Strips every trailing slash, so exactly one precedes "projects-init"; the empty test
    // protects back().
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string url =
        base + "/projects-init?token=" + engine::UrlEncode(i_Settings.Token) + "&state=post";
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
