// The window program's entry. The intro takes no arguments: whatever the command line holds is
// ignored, as by the DOS program, and the intro plays.
#include <signal.h>

#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/sdl/window.h"

// Ctrl-C is Ctrl-Break from the first moment, as the console is set up before the program's
// first step: one typed while the window is still opening waits for the first key read.
int main() {
    OpenStandardDescriptors();
    // A reader of standard error that has gone makes a failed write of the sign-off lines,
    // reported as such, rather than a death by signal.
    signal(SIGPIPE, SIG_IGN);
    KeyboardWatchInterrupt();
    RunProgram();
}
