// What the Windows programs' files share: whether the program let go of a console of its own,
// and the window's events for the keyboard.
#pragma once

#include <stdint.h>
#include <windows.h>

// True once OpenStandardDescriptors has let go of a console that Windows made for this program
// alone (it was started from Explorer): nobody would read what is written there.
extern bool ConsoleLetGo;
// The window of that console, while Windows may still show it (null if it had none).
extern HWND ConsoleWindowLetGo;

// Gives the window just opened the foreground and the keyboard, unless the program was started
// to run in the background; in the first moments after, takes them back from the console window
// let go of or from nobody (called with the window's events).
void TakeForeground(HWND window);
void KeepForegroundAtOpening();
// Hands the window's pending messages to the window and the keyboard; keeps the window alive.
void PumpWindowEvents();
// A key pressed in the window (virtual key and the message's flags), as a PC BIOS delivers it.
void KeyboardKeyDown(WPARAM key, LPARAM flags);
// A character typed in the window, layout and shift applied.
void KeyboardCharacter(WPARAM character);
// The window was closed: that counts as Esc, taken before any key still waiting.
void KeyboardWindowClosed();
// Ctrl-C and Ctrl-Break at the console are Ctrl-Break from the first moment.
void KeyboardWatchConsoleBreak();
// Whether the window is to hold frame `frame` (1 the first fly-in frame) on the screen until a
// key is typed: LUMIVANE_PRESENT_STOP_AT, for the tests' screenshots.
bool FrameIsHeld(uint32_t frame);
// The refresh rate of the monitor the window is on, in thousandths of a hertz; 0 when unknown
// (display_rate.cpp).
int64_t MonitorRefreshMilliHz(HWND window);
// Whether the desktop's composition can make a present wait for the vertical sync; the wait.
bool SyncAvailable();
void WaitForSync();
