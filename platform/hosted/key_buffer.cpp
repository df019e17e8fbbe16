// The keyboard buffer of the targets that are fed key events, kept as a PC BIOS keeps its own
// (key_buffer.h) but as a ring of 64 characters, where a BIOS's holds 15 keystrokes.
#include "platform/hosted/key_buffer.h"

namespace {

constexpr int BufferSize = 64;
// What every key but Esc may fill; the last place is Esc's.
constexpr int KeyRoom = BufferSize - 1;
constexpr uint8_t EscKey = 27;

// Characters typed and not yet taken, as a ring from Head.
uint8_t Buffer[BufferSize];
int Head, Count;

void Put(uint8_t code) {
    Buffer[(Head + Count) % BufferSize] = code;
    ++Count;
}

}  // namespace

bool BufferKey(uint8_t code) {
    if (Count >= (code == EscKey ? BufferSize : KeyRoom))
        return false;
    Put(code);
    return true;
}

bool BufferExtendedKey(uint8_t scanCode) {
    if (Count + 2 > KeyRoom)
        return false;
    Put(0);
    Put(scanCode);
    return true;
}

bool KeysBuffered() { return Count > 0; }

uint8_t TakeBufferedKey() {
    if (Count == 0)
        return 0;
    const uint8_t code = Buffer[Head];
    Head = (Head + 1) % BufferSize;
    --Count;
    return code;
}

void ClearBufferedKeys() {
    Head = 0;
    Count = 0;
}
