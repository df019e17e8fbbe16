// The keyboard buffer of a PC BIOS, for the targets that are fed key events (the window and the
// page): characters wait in the order typed and are taken one at a time; an extended key's 0
// and scan code go in together or not at all; and every other key leaves the last place free,
// so that an Esc typed into a full buffer still gets in, behind the keys typed before it.
// (Making room by dropping the oldest key instead could drop the 0 of an extended key and leave
// its scan code to be read as a character.)
#pragma once

#include <stdint.h>

// Types one character; false when it is lost to a full buffer, as on a PC.
bool BufferKey(uint8_t code);
// Types 0 and then scanCode; false when both are lost.
bool BufferExtendedKey(uint8_t scanCode);
// Whether a character waits.
bool KeysBuffered();
// Takes the oldest character waiting; 0 when none does.
uint8_t TakeBufferedKey();
// Forgets every character waiting.
void ClearBufferedKeys();
