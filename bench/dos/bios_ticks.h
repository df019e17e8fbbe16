// The BIOS's tick count at 0040:006C, 1193182 / 65536 (about 18.2) ticks a second, which the
// timer interrupt keeps running whatever the program does; and a wait for its next tick.
#pragma once

#include <stdint.h>

inline uint32_t BiosTicks() {
    uint32_t ticks;
    asm volatile(
        "pushw %%es\n\t"
        "movw $0x40, %%ax\n\t"
        "movw %%ax, %%es\n\t"
        "movl %%es:0x6C, %%eax\n\t"
        "popw %%es"
        : "=a"(ticks)
        :
        : "memory");
    return ticks;
}

// Returns the count just after it moves on, so that a stretch measured from here starts on
// a tick's edge.
inline uint32_t NextBiosTick() {
    const uint32_t now = BiosTicks();
    uint32_t ticks;
    while ((ticks = BiosTicks()) == now) {
    }
    return ticks;
}

// The stretch of every measurement: 364 ticks, about 20 seconds, so that the frames counted
// cover some 19 turns of the emblem at 70 frames a second and the turn's cost evens out.
constexpr uint32_t MeasuredTicks = 364;
