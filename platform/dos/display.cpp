// Display modes through the BIOS, and the refusal of a display without mode 13h. The colour
// registers' write is inline, in dac_ports.h.
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

// Some BIOSes use 32-bit registers or BP inside their video services; all are saved around it.
void SetMode(uint8_t mode) {
    asm volatile("pushal\n\tint $0x10\n\tpopal" : : "a"(static_cast<uint16_t>(mode)) : "memory", "cc");
}

constexpr char NoVgaText[] = "Lumivane needs a VGA or an MCGA.\r\n";
constexpr uint8_t NoVgaCode = 1;

// The BIOS's display combination code names the active display: 07h or 08h is a VGA, 0Bh or
// 0Ch an MCGA, the two with mode 13h and a 256-colour DAC. The BIOS of an older card (EGA, CGA,
// Hercules) does not know the call and leaves AL as it was.
bool VgaActive() {
    uint16_t answer, display;
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "=a"(answer), "=b"(display)
                 : "a"(static_cast<uint16_t>(0x1A00)), "b"(static_cast<uint16_t>(0))
                 : "cx", "dx", "si", "di", "memory", "cc");
    const uint8_t code = static_cast<uint8_t>(display);
    return static_cast<uint8_t>(answer) == 0x1A &&
           (code == 0x07 || code == 0x08 || code == 0x0B || code == 0x0C);
}

}  // namespace

// On any other display the intro would run blind: it says what it needs and ends before it
// touches the mode or takes memory.
void SetGraphicsMode() {
    if (!VgaActive()) {
        WriteStandardOutput(NoVgaText, sizeof NoVgaText - 1);
        ExitProgram(NoVgaCode);
    }
    SetMode(0x13);
    ClaimKeyboard();
}

void SetTextMode() {
    SetMode(0x03);
}
