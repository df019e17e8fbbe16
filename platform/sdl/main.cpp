// The window program's entry and the Linux conventions around the intro: --help, --version, and
// one line for anything else. Without arguments the intro plays; it takes none itself.
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include "platform/host/host.h"
#include "platform/platform.h"
#include "platform/sdl/window.h"

namespace {

// A command line that is not --help, -h or --version; as lumivane-capture gives for a bad option.
constexpr int ExitBadUsage = 2;

void PrintUsage() {
    printf(
        "Usage: lumivane [--help | --version]\n"
        "A 320 x 200, 256-colour demo intro in a window: a picture whose colours flow,\n"
        "a greetings scroller, a bouncing banner and a spinning emblem, 70 frames a\n"
        "second. It takes no options.\n"
        "\n"
        "Keys:\n"
        "  Esc               ends the intro; the sign-off lines go to the terminal\n"
        "  F11, Alt+Enter    switch between a window and the full screen\n"
        "  Ctrl+Pause        Ctrl-Break: ends the intro with ^C; so does Ctrl-C typed\n"
        "                    at the terminal\n"
        "  Closing the window counts as Esc.\n"
        "\n"
        "The picture: lumivane.dat (or LUMIVANE.DAT) in the current folder, 57600\n"
        "bytes of palette indices, 320 x 180. Where the current folder has none, the\n"
        "one installed with the program: PREFIX/share/lumivane/lumivane.dat for\n"
        "PREFIX/bin/lumivane.\n"
        "\n"
        "Exit codes: 0 after Esc; 255 after Ctrl-Break; 2 no picture, or a bad argument;\n"
        "5 the picture cannot be read; 100 it is too short; 203 too little memory;\n"
        "101 the sign-off lines cannot be written; 1 no window can be opened. A run-time\n"
        "error is reported on standard output as 'Runtime error NNN at XXXX:XXXX.'\n");
}

// The exit code once --help or --version is printed: 1, with a line saying so, where standard
// output would not take it (a full disk, say).
int Written() {
    if (fflush(stdout) == 0 && !ferror(stdout))
        return 0;
    fprintf(stderr, "lumivane: cannot write to standard output: %s\n", strerror(errno));
    return 1;
}

}  // namespace

// Ctrl-C is Ctrl-Break from the first moment, as the console is set up before the program's
// first step: one typed while the window is still opening waits for the first key read.
int main(int argc, char** argv) {
    OpenStandardDescriptors();
    if (argc > 1) {
        const char* argument = argv[1];
        if (argc == 2 && (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0)) {
            PrintUsage();
            return Written();
        }
        if (argc == 2 && strcmp(argument, "--version") == 0) {
            printf("lumivane %s\n", LUMIVANE_VERSION);
            return Written();
        }
        fprintf(stderr, "lumivane: %s '%s'; it takes none but --help and --version\n",
                argc == 2 ? "unknown argument" : "too many arguments, from", argument);
        return ExitBadUsage;
    }
    // A reader of standard error that has gone makes a failed write of the sign-off lines,
    // reported as such, rather than a death by signal.
    signal(SIGPIPE, SIG_IGN);
    KeyboardWatchInterrupt();
    RunProgram();
}
