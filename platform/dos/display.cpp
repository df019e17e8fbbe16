// Display modes through the BIOS. The colour registers' write is inline, in target_memory.h.
#include "platform/platform.h"

namespace {

// Some BIOSes use 32-bit registers or BP inside their video services; all are saved around it.
void SetMode(uint8_t mode) {
    asm volatile("pushal\n\tint $0x10\n\tpopal" : : "a"(static_cast<uint16_t>(mode)) : "memory", "cc");
}

}  // namespace

void SetGraphicsMode() {
    SetMode(0x13);
}

void SetTextMode() {
    SetMode(0x03);
}
