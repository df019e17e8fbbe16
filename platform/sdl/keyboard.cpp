// The keyboard as a PC BIOS delivers it: ASCII for ordinary keys, 0 and then the scan code for
// extended ones, one character per GetKey, Ctrl-Break acted on at the next GetKey.
#include <signal.h>

#include "platform/hosted/key_buffer.h"
#include "platform/platform.h"
#include "platform/sdl/window.h"

namespace {

constexpr uint8_t EscKey = 27;
// How a break not yet acted on came: from the window or a signal sent, or typed at the terminal,
// which has shown it as ^C already.
constexpr sig_atomic_t BreakSent = 1;
constexpr sig_atomic_t BreakTyped = 2;

// Ctrl+Pause in the window or Ctrl-C at the terminal, not yet acted on: 0, or how it came.
volatile sig_atomic_t BreakPending;

// The kernel sends the signal itself when Ctrl-C is typed at the terminal; kill sends it as a user.
void OnInterrupt(int, siginfo_t* info, void*) {
    BreakPending = info && info->si_code == SI_KERNEL ? BreakTyped : BreakSent;
    WatchBreak();
}

// PC scan codes of the letters, for Alt+letter.
const uint8_t LetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// The scan code of an extended key, or 0 for a key that is not one.
uint8_t ExtendedScanCode(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return static_cast<uint8_t>(0x3B + (key - SDLK_F1));
    switch (key) {
        case SDLK_F12: return 0x86;
        case SDLK_UP: return 0x48;
        case SDLK_DOWN: return 0x50;
        case SDLK_LEFT: return 0x4B;
        case SDLK_RIGHT: return 0x4D;
        case SDLK_HOME: return 0x47;
        case SDLK_END: return 0x4F;
        case SDLK_PAGEUP: return 0x49;
        case SDLK_PAGEDOWN: return 0x51;
        case SDLK_INSERT: return 0x52;
        case SDLK_DELETE: return 0x53;
        default: return 0;
    }
}

void TakeKeyDown(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 mod = event.keysym.mod;
    const bool ctrl = mod & KMOD_CTRL;
    const bool alt = mod & KMOD_ALT;
    if (key == SDLK_PAUSE && ctrl) {
        BreakPending = BreakSent;
        WatchBreak();
        return;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        if (alt)
            BufferExtendedKey(LetterScanCodes[key - SDLK_a]);
        else if (ctrl)
            BufferKey(static_cast<uint8_t>(1 + (key - SDLK_a)));
        return;  // plain letters come as text
    }
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: BufferKey(13); return;
        case SDLK_BACKSPACE: BufferKey(8); return;
        case SDLK_TAB: BufferKey(9); return;
        case SDLK_ESCAPE: BufferKey(EscKey); return;
        default: break;
    }
    if (const uint8_t scanCode = ExtendedScanCode(key))
        BufferExtendedKey(scanCode);
}

// Printable characters as typed, shift and layout applied; only 7-bit ASCII, as a BIOS gives.
void TakeText(const SDL_TextInputEvent& event) {
    if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT))
        return;
    for (const char* c = event.text; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch >= 32 && ch < 127)
            BufferKey(ch);
    }
}

}  // namespace

void KeyboardTakeEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN)
        TakeKeyDown(event.key);
    else if (event.type == SDL_TEXTINPUT)
        TakeText(event.text);
}

// Where the terminal has shown the ^C already, only the line break follows.
void WriteBreakLine() {
    WriteConsoleLine(BreakPending == BreakTyped && ConsoleEchoesBreak() ? "" : "^C");
}

void KeyboardWindowClosed() {
    ClearBufferedKeys();
    BufferKey(EscKey);
}

void KeyboardWatchInterrupt() {
    struct sigaction action = {};
    action.sa_sigaction = OnInterrupt;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool KeyAvailable() {
    PumpWindowEvents();
    return BreakPending || KeysBuffered();
}

uint8_t GetKey() {
    if (BreakPending) {
        NoteBreakTaken();
        WriteBreakLine();
        ExitProgram(255);
    }
    return TakeBufferedKey();
}
