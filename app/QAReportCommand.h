#pragma once
// `bouncetrack qa-report show FILE`: a summary of a QA report file (the levels, mean and worst frame
// rate, peak memory, the warnings and errors counted), so a tester reads one without an editor.
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct QAReportArgs {
    std::string action; // "show"; empty: not asked for
    std::string file;
};

void AddQAReportCommand(CLI::App& cli, QAReportArgs& args);

// Exit codes: 0 done; 1 the file cannot be read or is no QA report (the reason is printed).
int RunQAReportCommand(const QAReportArgs& args, std::ostream& out, std::ostream& err);

} // namespace app
