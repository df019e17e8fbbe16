// Display modes through the BIOS and the colour registers through the VGA's DAC ports.
#include "platform/platform.h"

namespace {

constexpr uint16_t DacWriteIndex = 0x3C8;
constexpr uint16_t DacData = 0x3C9;

// Some BIOSes use 32-bit registers or BP inside their video services; all are saved around it.
void SetMode(uint8_t mode) {
    asm volatile("pushal\n\tint $0x10\n\tpopal" : : "a"(static_cast<uint16_t>(mode)) : "memory", "cc");
}

void Out(uint16_t port, uint8_t value) {
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

}  // namespace

void SetGraphicsMode() {
    SetMode(0x13);
}

void SetTextMode() {
    SetMode(0x03);
}

void WriteDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    Out(DacWriteIndex, index);
    Out(DacData, red);
    Out(DacData, green);
    Out(DacData, blue);
}
