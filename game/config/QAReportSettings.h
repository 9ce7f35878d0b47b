#pragma once
// Where QA reports are uploaded: GameSettings "QAReport". With Url empty (as shipped) the save
// button writes the report file only. The token goes into the upload request alone; it is never
// logged, shown or written into a report.
#include <string>

#include "engine/reflect/FieldList.h"

namespace CorvaneSDKSlim {

struct QAReportEditor {
    // The QA collection service's base address; the upload goes to its path "/projects-init".
    std::string Url;
    // The chat channel the service forwards reports to.
    std::string ChannelId;
    std::string Token;

    bool IsConfigured() const { return !Url.empty(); }
    // Why no upload can be made with these settings (names the setting), or empty.
    std::string Problem() const;
    static void Fields(engine::FieldList<QAReportEditor>& f);
};

} // namespace CorvaneSDKSlim
