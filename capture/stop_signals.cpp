// Stop signals noted for the frame loop, which ends the run at a frame boundary.
#include "capture/stop_signals.h"

#include <signal.h>
#include <string.h>

namespace {

// The first stop signal's number, and how many have come; written only by the handler.
volatile sig_atomic_t FirstSignal;
volatile sig_atomic_t SignalCount;

void NoteSignal(int signal) {
    if (FirstSignal == 0)
        FirstSignal = signal;
    if (SignalCount < 2)
        SignalCount = SignalCount + 1;
}

}  // namespace

void CatchSignals() {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait that may last (opening a FIFO nobody reads) must see the signal.
    // Every call that can be interrupted is repeated by its caller unless the user insists.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    // One that came while the starting program held them blocked is taken now.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

int StopSignal() { return FirstSignal; }

bool StoppedTwice() { return SignalCount >= 2; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    }
    return "a signal";
}
