// The VGA's colour registers through their ports, inline: the palette sends 199 entries every
// frame, and a call costs more than the port writes.
#pragma once

#include <stdint.h>

// Index to the write-index port, then red, green and blue to the data port; the DAC keeps their
// low six bits.
[[gnu::always_inline]] inline void DacOut(uint16_t port, uint8_t value) {
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

[[gnu::always_inline]] inline void WriteDac(uint8_t index, uint8_t red, uint8_t green,
                                            uint8_t blue) {
    DacOut(0x3C8, index);
    DacOut(0x3C9, red);
    DacOut(0x3C9, green);
    DacOut(0x3C9, blue);
}

// The index once, then every value in one string output: the DAC moves its index on by itself
// after each entry's blue. The values go out back to back, as the three of an entry always did;
// only the index write between entries is gone.
[[gnu::always_inline]] inline void WriteDacRange(uint8_t first, const uint8_t* values,
                                                 uint16_t entries) {
    DacOut(0x3C8, first);
    uint16_t count = static_cast<uint16_t>(3 * entries);
    asm volatile("rep outsb"
                 : "+S"(values), "+c"(count)
                 : "d"(static_cast<uint16_t>(0x3C9))
                 : "memory");
}
