/*
 * Prints a text summary of a QA report file. RunQAReportCommand reads the file in two steps, JSON
 * first and then the report's own structure; a failure in either prints a message and returns 1
 * with no summary begun. Show then walks the levels once, printing a line for each while it
 * gathers the totals for the lines that follow.
 */
#include "app/QAReportCommand.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/Json.h"
#include "game/qa/QAReportData.h"

namespace app {
namespace {

using namespace CorvaneSDKSlim::QAReport;

// Entry values are stored as text. from_chars leaves `v` alone when it fails, so empty or
// non-numeric text counts as 0; text after a leading number is ignored, so "12ms" gives 12.
double Number(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Mean and worst (lowest) of the values of some lists of entries.
struct Series {
    // `peak` is the highest value. All three read 0 while `count` is 0, so a caller that must tell
    // "no samples" from a real 0 checks `count`.
    double sum = 0, worst = 0, peak = 0;
    size_t count = 0;
    // May be called again to add further lists. The values 60, 30 and 45 give worst 30, peak 60
    // and mean 135 / 3 = 45.
    void Add(const QA_LevelDataEntries& e) {
        for (const QA_LevelDataEntry& x : e.Entries) {
            const double v = Number(x.Value);
            // The first value replaces the starting 0; otherwise the minimum of positive values
            // would stay 0.
            worst = count == 0 ? v : std::min(worst, v);
            peak = count == 0 ? v : std::max(peak, v);
            sum += v;
            ++count;
        }
    }
    double Mean() const { return count ? sum / static_cast<double>(count) : 0; }
};

std::string Counted(size_t n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

void Show(const QAReportData& d, std::ostream& out) {
    const QA_BuildInfo& b = d.BuildInfo;
    const QA_DeviceInfo& v = d.DeviceInfo;
    const QA_GlobalInfo& g = d.GlobalInfo;
    out << fmt::format("build: {} {} ({}), engine {}, report version {}\n", b.Name, b.Version, b.BundleID,
                       b.EngineVersion, b.ReportVersion);
    out << fmt::format("device: {}; {}; {} MB; GPU {} ({}); {} px, {}\n", v.OS, v.CPU, v.SystemMemory,
                       v.GPU.empty() ? "none" : v.GPU, v.GraphicsAPI.empty() ? "no graphics" : v.GraphicsAPI,
                       v.Resolution, v.ScreenSize);
    out << fmt::format("loading: {:.2f} s, memory {:.2f} MiB, heap {:.2f} MiB\n", g.LoadingTime,
                       g.LoadingMemory, g.LoadingGC);
    Series fps, memory, heap;
    // The totals start from the entries logged outside levels, and the loop adds those of each
    // level.
    size_t warnings = g.Warnings.Entries.size(), errors = g.Errors.Entries.size();
    out << "levels: " << d.LevelInfo.Count() << "\n";
    for (size_t i = 0; i < d.LevelInfo.Count(); ++i) {
        // Keys and values sit in parallel arrays: index i gives the level's label in keyData and
        // its data here.
        const QA_LevelInfo& l = d.LevelInfo.valueData[i];
        Series levelFps, levelMemory;
        levelFps.Add(l.FPS);
        levelMemory.Add(l.SystemMemory);
        // Samples go into the run's series as well as the level's, so the overall mean weighs
        // samples, not levels. One sample of 60 and three of 20 in another level give 120 / 4 =
        // 30, not 40.
        fps.Add(l.FPS);
        memory.Add(l.SystemMemory);
        heap.Add(l.GC);
        warnings += l.Warnings.Entries.size();
        errors += l.Errors.Entries.size();
        // Takes the first entry of the list, or 0 when it is empty.
        const double played = l.TimePlaying.Entries.empty() ? 0 : Number(l.TimePlaying.Entries.front().Value);
        out << fmt::format(
            "  level {}: played {:.1f} s, {}, fps mean {:.1f}, worst {:.0f}; peak memory {:.2f} MiB; "
            "{}, {}\n",
            d.LevelInfo.keyData[i], played, Counted(levelFps.count, "sample", "samples"), levelFps.Mean(),
            levelFps.worst, levelMemory.peak, Counted(l.Warnings.Entries.size(), "warning", "warnings"),
            Counted(l.Errors.Entries.size(), "error", "errors"));
    }
    if (fps.count)
        out << fmt::format("frame rate: mean {:.1f}, worst {:.0f} (over {})\n", fps.Mean(), fps.worst,
                           Counted(fps.count, "sample", "samples"));
    else
        out << "frame rate: no samples\n";
    // The loading figures take part in the peak, so a report with no levels still shows one.
    out << fmt::format("peak memory: {:.2f} MiB resident, {:.2f} MiB heap\n",
                       std::max<double>(memory.peak, g.LoadingMemory),
                       std::max<double>(heap.peak, g.LoadingGC));
    out << fmt::format("warnings: {} ({} outside levels), errors: {} ({} outside levels)\n", warnings,
                       g.Warnings.Entries.size(), errors, g.Errors.Entries.size());
}

} // namespace

void AddQAReportCommand(CLI::App& cli, QAReportArgs& args) {
    auto* qa = cli.add_subcommand("qa-report", "Read a QA report file");
    qa->require_subcommand(1);
    auto* show =
        qa->add_subcommand("show", "Print a summary: levels, frame rate, peak memory, warnings and errors");
    show->add_option("FILE", args.file,
                     "The report (a .json file of the data folder's com.corvane.qa_report/JSON)")
        ->required()
        ->type_name("");
    // Runs during parsing. ParseOptions reads a non-empty action as a request for this command.
    show->callback([&args] { args.action = "show"; });
}

int RunQAReportCommand(const QAReportArgs& args, std::ostream& out, std::ostream& err) {
    engine::json::Error parseError;
    const auto parsed = engine::json::ParseFile(args.file, parseError);
    if (!parsed) {
        err << "bouncetrack qa-report: " << parseError.What() << "\n";
        return 1;
    }
    std::string problem;
    const auto report = ReportFromJson(*parsed, problem);
    if (!report) {
        err << "bouncetrack qa-report: " << args.file << ": " << problem << " (not a QA report)\n";
        return 1;
    }
    Show(*report, out);
    return 0;
}

} // namespace app
