// The progress line: rewritten in place, and only where a person can see it.
#include "capture/progress.h"

#include <stdio.h>
#include <unistd.h>

namespace {

// Whether standard error is a terminal, decided once at the start.
bool Shown;
// The frames the run is expected to show.
uint32_t Total;
// The last count written, so that the line is rewritten only now and then.
uint32_t LastWritten;

void Write(uint32_t done) {
    fprintf(stderr, "\rframe %u / %u", done, Total);
    fflush(stderr);
    LastWritten = done;
}

}  // namespace

void StartProgress(uint32_t total) {
    Shown = isatty(STDERR_FILENO) == 1;
    Total = total;
    LastWritten = 0;
}

void ShowProgress(uint32_t done) {
    if (Shown && (done - LastWritten >= 10 || done == Total))
        Write(done);
}

void EndProgress() {
    if (Shown && LastWritten != 0)
        fputs("\r\033[K", stderr);
}
