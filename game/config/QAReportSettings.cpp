/*
 * Reports the first setting that prevents an upload and describes the settings to the field list.
 */
#include "game/config/QAReportSettings.h"

#include "game/config/RemoteConfigSettings.h"

namespace CorvaneSDKSlim {

std::string QAReportEditor::Problem() const {
    if (!IsConfigured())
        return "QAReport/Url is empty: reports are written to the data folder only";
    // An empty address has already returned above, so an empty answer here means a usable one.
    if (auto problem = ServiceUrlProblem(Url); !problem.empty())
        return "QAReport/Url: " + problem;
    if (ChannelId.empty())
        return "QAReport/ChannelId is empty; the service needs it when Url is set";
    if (Token.empty())
        return "QAReport/Token is empty; the service needs it when Url is set";
    return {};
}

void QAReportEditor::Fields(engine::FieldList<QAReportEditor>& f) {
    // This check accepts an empty address, so switching uploads off is no content error; Problem()
    // still explains it.
    f.Add("Url", &QAReportEditor::Url).Check(ServiceUrlProblem);
    f.Add("ChannelId", &QAReportEditor::ChannelId);
    f.Add("Token", &QAReportEditor::Token);
}

} // namespace CorvaneSDKSlim
