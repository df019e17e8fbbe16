// The Windows program's entry. The intro takes no arguments: whatever the command line holds
// is ignored, as by the DOS program, and the intro plays.
#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/windows/windows_host.h"

// Ctrl-Break at the console counts from the first moment, as the console is set up before the
// program's first step: one typed while the window is still opening waits for the first key read.
int main() {
    OpenStandardDescriptors();
    KeyboardWatchConsoleBreak();
    RunProgram();
}
