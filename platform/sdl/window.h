// What the window target's files share: the keyboard is fed from the window's events.
#pragma once

#include <SDL.h>

// Hands the window's pending events to the keyboard and the window; keeps the window alive.
void PumpWindowEvents();
// One key event from the window, translated as a PC BIOS delivers it; false if the window keeps it.
void KeyboardTakeEvent(const SDL_Event& event);
// Closing the window counts as Esc typed.
void KeyboardTypeEsc();
// Installs the terminal's Ctrl-C as Ctrl-Break.
void KeyboardWatchInterrupt();
