// The keyboard as a PC BIOS delivers it, fed by the page: it turns the browser's key events
// into characters (ASCII, or 0 and then the scan code of an extended key) and types them here,
// between frames, while the program is suspended.
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

constexpr int BufferSize = 64;

// Characters typed and not yet taken, as a ring.
uint8_t Buffer[BufferSize];
int Head, Count;
// Ctrl+Pause typed and not yet acted on.
bool BreakPending;

}  // namespace

// One character; false when the buffer is full and it is lost, as on a PC.
PAGE_EXPORT(TypeKey) bool TypeKey(uint8_t code) {
    if (Count == BufferSize)
        return false;
    Buffer[(Head + Count) % BufferSize] = code;
    ++Count;
    return true;
}

// Room for how many characters: an extended key's two go in together or not at all.
PAGE_EXPORT(KeyRoom) int KeyRoom() { return BufferSize - Count; }

PAGE_EXPORT(TypeBreak) void TypeBreak() { BreakPending = true; }

bool KeyAvailable() { return BreakPending || Count > 0; }

uint8_t GetKey() {
    if (BreakPending) {
        WriteConsoleLine("^C");
        ExitProgram(255);
    }
    if (Count == 0)
        return 0;
    const uint8_t code = Buffer[Head];
    Head = (Head + 1) % BufferSize;
    --Count;
    return code;
}
