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

// The timer's own counts, 1193182 a second, for a part timed to a few cycles: the BIOS ticks
// and how far the timer has counted down into the current one. The timer counts down once a
// count only in its rate mode, which UseTimerCounts sets (the BIOS leaves it in its square-wave
// mode, which counts by twos, each tick twice over); UseBiosTimer puts the BIOS's mode back.
inline void SetTimerMode(uint8_t mode) {
    asm volatile(
        "outb %%al, $0x43\n\t"
        "xorb %%al, %%al\n\t"
        "outb %%al, $0x40\n\t"
        "outb %%al, $0x40"
        : "+a"(mode)
        :
        : "memory");
}
inline void UseTimerCounts() { SetTimerMode(0x34); }
inline void UseBiosTimer() { SetTimerMode(0x36); }

// Read again when a tick comes between the two readings, which could pair one tick's count
// with the next one's.
inline uint32_t TimerCounts() {
    for (;;) {
        const uint32_t ticks = BiosTicks();
        uint16_t left;
        asm volatile(
            "xorb %%al, %%al\n\t"
            "outb %%al, $0x43\n\t"
            "inb $0x40, %%al\n\t"
            "movb %%al, %%ah\n\t"
            "inb $0x40, %%al\n\t"
            "xchgb %%al, %%ah"
            : "=a"(left)
            :
            : "memory");
        if (BiosTicks() == ticks)
            return ticks * 65536u + static_cast<uint16_t>(0u - left);
    }
}
