// What the window target's files share: the keyboard is fed from the window's events, and the
// console tells how a break typed at the terminal was shown there.
#pragma once

#include <SDL.h>

// Hands the window's pending events to the keyboard and the window; keeps the window alive.
void PumpWindowEvents();
// One key event from the window, translated as a PC BIOS delivers it.
void KeyboardTakeEvent(const SDL_Event& event);
// The window was closed: that counts as Esc, taken before any key still waiting.
void KeyboardWindowClosed();
// Whether a window manager makes the window full screen when SDL asks (window_manager.cpp).
bool WindowManagerTakesFullscreen(SDL_Window* window);
// Installs the terminal's Ctrl-C as Ctrl-Break.
void KeyboardWatchInterrupt();
// Whether the console is a terminal that echoes a typed Ctrl-C as ^C itself.
bool ConsoleEchoesBreak();
// Shows the pending break on the console: ^C, or only the line break after the terminal's own.
// Safe in a signal handler.
void WriteBreakLine();

// The watch over a display that stops answering (stall_watch.cpp). The window is being opened:
// unless WatchOpened follows within seconds, `line` goes to standard error and the program ends
// with exit code 1.
void WatchOpening(const char* line);
void WatchOpened();
// The intro showed a frame: it is not held up.
void NoteFrameShown();
// A break came (called from the signal handler): unless the intro shows a frame or takes it
// within a second, the break line is written and the program ends with exit code 255.
void WatchBreak();
// The intro is taking the break itself.
void NoteBreakTaken();
