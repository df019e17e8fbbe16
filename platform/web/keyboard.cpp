// The keyboard as a PC BIOS delivers it, fed by the page: it turns the browser's key events
// into characters (ASCII, or 0 and then the scan code of an extended key) and types them here,
// between frames, while the program is suspended. The buffer is the window's, with its rules.
#include "platform/hosted/key_buffer.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// Ctrl+Pause typed and not yet acted on.
bool BreakPending;

}  // namespace

// One character; false when the buffer is full and it is lost, as on a PC.
PAGE_EXPORT(TypeKey) bool TypeKey(uint8_t code) { return BufferKey(code); }

// An extended key: 0 and then its scan code, together or not at all.
PAGE_EXPORT(TypeExtendedKey) bool TypeExtendedKey(uint8_t scanCode) {
    return BufferExtendedKey(scanCode);
}

PAGE_EXPORT(TypeBreak) void TypeBreak() { BreakPending = true; }

bool KeyAvailable() { return BreakPending || KeysBuffered(); }

uint8_t GetKey() {
    if (BreakPending) {
        WriteConsoleLine("^C");
        ExitProgram(255);
    }
    return TakeBufferedKey();
}
