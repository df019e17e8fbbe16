// The progress line: rewritten in place, and only where a person can see it.
#include "capture/progress.h"

#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include "capture/gif_timing.h"

namespace {

// Whether standard error is a terminal, decided once at the start.
bool Shown;
// The frames the run is expected to show.
uint32_t Total;
// The last count written, so that the line is rewritten only now and then.
uint32_t LastWritten;
// When the run began, for the pace against the intro's own.
timespec Start;

double SecondsSinceStart() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - Start.tv_sec) + (now.tv_nsec - Start.tv_nsec) / 1e9;
}

void Write(uint32_t done) {
    const double seconds = SecondsSinceStart();
    // How many seconds of the intro each second of recording makes: below 1, a video cannot
    // be recorded as it plays.
    const double pace = seconds > 0 ? done / static_cast<double>(FramesPerSecond) / seconds : 0;
    fprintf(stderr, "\rframe %u / %u, %.1fx real time", done, Total, pace);
    fflush(stderr);
    LastWritten = done;
}

}  // namespace

void StartProgress(uint32_t total) {
    Shown = isatty(STDERR_FILENO) == 1;
    Total = total;
    LastWritten = 0;
    clock_gettime(CLOCK_MONOTONIC, &Start);
}

void ShowProgress(uint32_t done) {
    if (Shown && (done - LastWritten >= 10 || done == Total))
        Write(done);
}

void EndProgress() {
    if (Shown && LastWritten != 0)
        fputs("\r\033[K", stderr);
}
