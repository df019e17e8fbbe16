// The keyboard through the BIOS. A Ctrl-Break reaches the program as the BIOS files it: a
// keystroke of code 0000h in the keyboard buffer, which the next GetKey acts on. So no
// interrupt handler is needed to see it.
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t BreakKeystroke = 0x0000;

// The scan code of an extended key, given out by the GetKey after the one that gave its 0.
uint8_t HeldScanCode;
bool ScanCodeHeld;

}  // namespace

bool KeyAvailable() {
    return ScanCodeHeld || BiosKeyWaiting();
}

uint8_t GetKey() {
    if (ScanCodeHeld) {
        ScanCodeHeld = false;
        return HeldScanCode;
    }
    const uint16_t keystroke = BiosReadKey();
    if (keystroke == BreakKeystroke) {
        WriteBiosText("^C\r\n");
        ExitProgram(255);
    }
    const uint8_t character = static_cast<uint8_t>(keystroke);
    if (character == 0) {
        HeldScanCode = static_cast<uint8_t>(keystroke >> 8);
        ScanCodeHeld = true;
    }
    return character;
}
