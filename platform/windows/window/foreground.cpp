// The intro's window takes the keyboard when it opens, however it was started. From Explorer
// or a launcher the console window Windows made for the program is let go of at once, but it
// may still come up over the intro's window on its way out, or leave the foreground to nobody
// when it goes: until it has gone and for a moment after the window opened, the window takes
// the foreground back from it or from nobody, never from a window the user went to.
#include "platform/windows/windows_host.h"

namespace {

// How long after the window opened it still takes the foreground back: a console window on its
// way out has gone by then even on a busy machine. Counted in GetTickCount's milliseconds.
constexpr DWORD OpeningMilliseconds = 3000;

HWND Opened;
DWORD OpenedAt;
bool Watching;

// Whether the one who started the program asked for its window to be shown without taking the
// keyboard (a shortcut set to run minimized, say): then it is left where it was put.
bool StartedInBackground() {
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return false;
    switch (startup.wShowWindow) {
        case SW_HIDE:
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_SHOWNA:
        case SW_SHOWNOACTIVATE: return true;
        default: return false;
    }
}

void Take(HWND window) {
    SetForegroundWindow(window);
    SetFocus(window);
}

}  // namespace

void TakeForeground(HWND window) {
    Opened = window;
    OpenedAt = GetTickCount();
    Watching = !StartedInBackground();
    if (Watching)
        Take(window);
}

void KeepForegroundAtOpening() {
    if (!Watching)
        return;
    // Looked at before the foreground: a console window that has gone left it as it now is.
    const bool consoleGone = !ConsoleWindowLetGo || !IsWindow(ConsoleWindowLetGo);
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr || foreground == ConsoleWindowLetGo)
        Take(Opened);
    if (consoleGone && GetTickCount() - OpenedAt > OpeningMilliseconds)
        Watching = false;
}
