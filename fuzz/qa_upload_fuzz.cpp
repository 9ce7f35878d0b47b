// The QA service's answer to an upload on any bytes (the first byte picks the status): a success
// or a reason, never an exception, and the reason never carries a control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/qa/QAReportUpload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    engine::HttpResponse reply;
    reply.status = data[0] % 2 ? 200 : 200 + data[0];
    reply.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const CorvaneSDKSlim::QAReport::UploadAnswer a = CorvaneSDKSlim::QAReport::ReadUploadAnswer(reply);
    if (!a.ok && a.why.empty())
        std::abort();
    for (const char c : a.why)
        if (static_cast<unsigned char>(c) < 0x20)
            std::abort();
    return 0;
}
