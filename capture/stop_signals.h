// The signals that end a recording early (Ctrl-C, SIGTERM, SIGHUP) and those that must not end
// the recorder at all. The handler only notes the signal: the run stops at the next frame.
#pragma once

// Installs the handlers and lets the stop signals through, should the program that started the
// recorder have left them blocked; called first, before anything is opened. SIGPIPE and SIGXFSZ
// are ignored, so a reader that leaves or a file-size limit shows as a failed write that is
// reported.
void CatchSignals();

// The first stop signal received, or 0 while there is none.
int StopSignal();

// Whether a second stop signal has come: the user will not wait for the recording to be completed.
bool StoppedTwice();

// "SIGINT", "SIGTERM" or "SIGHUP".
const char* SignalName(int signal);
