// The benchmark program: Google Benchmark's usual options, and the ratio table at the end.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include "bench/ratio_table.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // The main-loop frame runs the whole program, which reads its picture from here.
    FILE* picture = fopen("lumivane.dat", "rb");
    if (!picture) {
        fprintf(stderr, "lumivane-bench: lumivane.dat is not in the current directory; "
                        "run it from the build folder\n");
        return 2;
    }
    fclose(picture);
    RatioTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
