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
// Installs the terminal's Ctrl-C as Ctrl-Break.
void KeyboardWatchInterrupt();
// Whether the console is a terminal that echoes a typed Ctrl-C as ^C itself.
bool ConsoleEchoesBreak();
