// The QA service's answer to an upload: success, a refusal with its reason, or a malformed answer
// that counts as a failed upload (the save button stays for another try).
#include <gtest/gtest.h>

#include "game/qa/QAReportUpload.h"

namespace {

using CorvaneSDKSlim::QAReport::ReadUploadAnswer;

TEST(QAUploadAnswerTest, OnlyAPlainOrOkAnswerIsASuccess) {
    struct Case {
        long status;
        const char* body;
        bool ok;
        const char* why; // a part of the reason
    };
    for (const Case& c : {
             Case{200, "", true, ""},
             Case{200, "ok", true, ""},
             Case{200, R"({"ok":true})", true, ""},
             Case{200, R"({"ok":false,"error":"channel_not_found"})", false, "channel_not_found"},
             Case{200, "{\"ok\":false,\"error\":\"\\u001b[2Jx\"}", false, "?[2Jx"},
             Case{200, R"({"ok":"yes"})", false, "malformed"},
             Case{200, R"({"ok":false,"error":7})", false, "malformed"},
             Case{500, R"({"ok":true})", false, "HTTP 500"},
         }) {
        engine::HttpResponse reply;
        reply.status = c.status;
        reply.body = c.body;
        const auto a = ReadUploadAnswer(reply);
        EXPECT_EQ(a.ok, c.ok) << c.body;
        EXPECT_NE(a.why.find(c.why), std::string::npos) << c.body << ": " << a.why;
    }
}

} // namespace
