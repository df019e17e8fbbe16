// The ways out that hold while the display does not answer. Xlib waits for the X server's
// replies in poll() with no time limit, so a server that takes the connection and then says
// nothing (a stalled forward, a stopped server) would hold the intro there for ever, where
// neither the main loop nor a key read can act. A timer, running only while there is something
// to watch, ends the program from its signal handler instead: the opening of the window that
// does not finish, and a break that the intro does not get to take.
#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/sdl/window.h"

namespace {

constexpr long TickMicroseconds = 250000;
// A window that has not opened after 6 seconds never will; a live display opens it in a
// fraction of one, even on a loaded machine.
constexpr sig_atomic_t OpeningTicks = 24;
// A break the intro has shown no frame after for a second is taken by the timer.
constexpr sig_atomic_t StuckTicks = 4;

// While the window opens: 1 + the ticks since it began; 0 otherwise.
volatile sig_atomic_t OpeningAge;
// What to say when the opening never finishes, made before it begins.
char OpeningLine[240];
size_t OpeningLength;
// Frames shown so far (wrapping), and as seen at the last tick.
volatile sig_atomic_t FramesShown;
volatile sig_atomic_t FramesAtTick;
// A break is pending, and the ticks since the intro last showed a frame.
volatile sig_atomic_t BreakWatched;
volatile sig_atomic_t TicksStill;
// The intro is taking the break itself: its line is written or being written.
volatile sig_atomic_t BreakTaken;

void Run(bool on) {
    const long period = on ? TickMicroseconds : 0;
    const itimerval timer = {{0, period}, {0, period}};
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void OnTick(int) {
    const int savedErrno = errno;
    if (OpeningAge)
        OpeningAge = OpeningAge + 1;
    if (OpeningAge > OpeningTicks && !BreakWatched) {
        ssize_t ignored = write(STDERR_FILENO, OpeningLine, OpeningLength);
        (void)ignored;
        _exit(1);
    }
    if (BreakWatched) {
        if (FramesShown != FramesAtTick) {
            FramesAtTick = FramesShown;
            TicksStill = 0;
        } else if (TicksStill + 1 >= StuckTicks) {
            if (!BreakTaken)
                WriteBreakLine();
            _exit(255);
        } else {
            TicksStill = TicksStill + 1;
        }
    }
    errno = savedErrno;
}

void Install() {
    struct sigaction action = {};
    action.sa_handler = OnTick;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
}

}  // namespace

void WatchOpening(const char* line) {
    OpeningLength = strlen(line);
    if (OpeningLength > sizeof OpeningLine - 1)
        OpeningLength = sizeof OpeningLine - 1;
    memcpy(OpeningLine, line, OpeningLength);
    OpeningLine[OpeningLength] = '\n';
    ++OpeningLength;
    Install();
    OpeningAge = 1;
    Run(true);
}

void WatchOpened() {
    OpeningAge = 0;
    if (!BreakWatched)
        Run(false);
}

void NoteFrameShown() {
    FramesShown = (FramesShown + 1) & 0x3FFFFFFF;
}

void WatchBreak() {
    if (BreakWatched)
        return;
    Install();
    FramesAtTick = FramesShown;
    TicksStill = 0;
    BreakWatched = 1;
    Run(true);
}

void NoteBreakTaken() {
    BreakTaken = 1;
}
