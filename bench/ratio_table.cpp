// The closing table: each benchmark's time per frame and its ratio to the floor measured in the
// same run, so that the figures hold on a busy machine.
#include "bench/ratio_table.h"

#include <stdio.h>

#include <ostream>

namespace {

// The table's rows, in the order a frame does its work, with the words a reader sees.
struct Row {
    // Must equal the name given to BENCHMARK()->Name() exactly: a benchmark without a row here
    // stays out of the table, and a row without a figure is left out.
    const char* name;
    const char* label;
};
const Row Rows[] = {
    {FloorName, "floor: two 64000-byte memcpy"},
    {"MainLoop/Frame", "main-loop frame, all steps"},
    {"Part/ThreeScrollSteps", "  three scroller steps"},
    {"Part/CopyScreen", "  one whole CopyScreen"},
    {"Part/DrawBanner", "  DrawBanner"},
    {"Part/TurnAndDraw", "  TurnObject + DrawTurnedObject"},
    {"Part/DrawObject", "  DrawObject (project + fill)"},
    {"Part/FillQuad25Faces", "    FillQuad, the 25 faces"},
    {"Part/RotateObject", "  RotateObject"},
    {"Part/CyclePalette", "  CyclePalette"},
    {"Window/ConvertFrame", "window: 64000 indices to RGBA"},
    {"Window/ScaleFrame", "window: frame to 1280x960 pixels"},
};

}  // namespace

// The default reporter follows the format flag, so construct this after benchmark::Initialize, as
// main does.
RatioTableReporter::RatioTableReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

bool RatioTableReporter::ReportContext(const Context& context) {
    return shown_->ReportContext(context);
}

// Holds one figure a name: a later plain run replaces an earlier one, a median replaces either,
// and no plain run replaces a median.
void RatioTableReporter::Keep(const std::string& name, double nanoseconds, bool median) {
    for (Figure& f : figures_) {
        if (f.name != name)
            continue;
        if (median || !f.median)
            f = {name, nanoseconds, median};
        return;
    }
    figures_.push_back({name, nanoseconds, median});
}

void RatioTableReporter::ReportRuns(const std::vector<Run>& runs) {
    shown_->ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // Repetitions also bring aggregates such as the mean and the deviation, which must not
        // pass for a time.
        const bool median = run.run_type == Run::RT_Aggregate;
        if (median && run.aggregate_name != "median")
            continue;
        const auto frames = run.counters.find(FramesCounter);
        if (frames == run.counters.end() || frames->second.value <= 0)
            continue;
        // The adjusted time is per iteration in the benchmark's own unit: 7920 us / 1e6 * 1e9 is
        // 7920000 ns, and over 792 frames that makes 10000 ns a frame.
        const double nanoseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        Keep(run.run_name.function_name, nanoseconds / frames->second.value, median);
    }
}

void RatioTableReporter::Finalize() {
    // Comes first so that the table follows all of the wrapped reporter's own output.
    shown_->Finalize();
    // JSON and CSV stay what their readers expect.
    if (dynamic_cast<benchmark::ConsoleReporter*>(shown_.get()) == nullptr)
        return;
    // Stays 0 when a filter leaves the floor out, which drops the ratio column's figures below.
    double floor = 0;
    for (const Figure& f : figures_)
        if (f.name == FloorName)
            floor = f.nanosecondsPerFrame;
    std::ostream& out = shown_->GetOutputStream();
    char line[128];
    snprintf(line, sizeof line, "\n%-34s %12s %9s\n", "per frame", "time", "x floor");
    out << line;
    // Going by rows keeps the table's order whatever order the benchmarks ran in.
    for (const Row& row : Rows) {
        for (const Figure& f : figures_) {
            if (f.name != row.name)
                continue;
            // Nine digits and " us" fill the heading's twelve columns.
            snprintf(line, sizeof line, "%-34s %9.2f us", row.label, f.nanosecondsPerFrame / 1000);
            out << line;
            if (floor > 0) {
                snprintf(line, sizeof line, " %9.2f", f.nanosecondsPerFrame / floor);
                out << line;
            }
            out << "\n";
        }
    }
    if (floor <= 0)
        out << "(the floor did not run, so there are no ratios)\n";
    out.flush();
}
