// The keyboard as a PC BIOS delivers it: ASCII for ordinary keys, 0 and then the scan code for
// extended ones, one character per GetKey, Ctrl-Break acted on at the next GetKey.
#include "platform/hosted/key_buffer.h"
#include "platform/platform.h"
#include "platform/windows/windows_host.h"

namespace {

constexpr uint8_t EscKey = 27;
constexpr uint8_t F12ScanCode = 0x86;

// Ctrl+Break in the window, or Ctrl-C or Ctrl-Break at the console (from the console's own
// thread), not yet acted on.
volatile LONG BreakPending;

BOOL WINAPI OnConsoleBreak(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    InterlockedExchange(&BreakPending, 1);
    return TRUE;
}

// The keys a BIOS gives as 0 and a scan code: function keys and the cursor block. The scan code
// is the keyboard's own, which Windows passes in the message's flags, except for F12's.
bool IsExtendedKey(WPARAM key) {
    return (key >= VK_F1 && key <= VK_F10) || key == VK_F12 ||
           (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
}

}  // namespace

void KeyboardKeyDown(WPARAM key, LPARAM flags) {
    const uint8_t scanCode = static_cast<uint8_t>(flags >> 16);
    const bool alt = flags & (1 << 29);
    if (key == VK_CANCEL) {
        InterlockedExchange(&BreakPending, 1);
        return;
    }
    if (alt && key >= 'A' && key <= 'Z') {
        BufferExtendedKey(scanCode);
        return;
    }
    if (IsExtendedKey(key))
        BufferExtendedKey(key == VK_F12 ? F12ScanCode : scanCode);
}

// Windows gives Esc, Enter, Backspace, Tab and Ctrl+letter as their ASCII control characters
// already; only 7-bit ASCII, as a BIOS gives. Ctrl+Break also brings a character 3, which the
// break ends the program before.
void KeyboardCharacter(WPARAM character) {
    if (character >= 1 && character < 127)
        BufferKey(static_cast<uint8_t>(character));
}

void KeyboardWindowClosed() {
    ClearBufferedKeys();
    BufferKey(EscKey);
}

void KeyboardWatchConsoleBreak() {
    SetConsoleCtrlHandler(OnConsoleBreak, TRUE);
}

bool KeyAvailable() {
    PumpWindowEvents();
    return BreakPending || KeysBuffered();
}

uint8_t GetKey() {
    if (BreakPending) {
        WriteConsoleLine("^C");
        ExitProgram(255);
    }
    return TakeBufferedKey();
}
