// The closing table of the benchmark run: each figure per frame and as a ratio to the floor.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// The counter every benchmark sets to the number of frames' worth of work in one iteration, so
// that the table can give each figure per frame.
constexpr const char* FramesCounter = "frames";
// The name of the floor's benchmark, the yardstick of every ratio.
constexpr const char* FloorName = "Floor/TwoScreenCopies";

// Reports as Google Benchmark's own display would for the flags given (--benchmark_format and
// the rest), and on the console format adds the table at the end. With repetitions it takes the
// median of each benchmark.
class RatioTableReporter : public benchmark::BenchmarkReporter {
public:
    RatioTableReporter();
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        std::string name;
        double nanosecondsPerFrame;
        bool median;
    };
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::vector<Figure> figures_;
    void Keep(const std::string& name, double nanoseconds, bool median);
};
