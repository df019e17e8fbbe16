// The run-time error stop on a hosted machine: the report on standard output, the exit code.
#include <unistd.h>

#include "platform/host/host.h"
#include "platform/platform.h"

uint16_t IoErrorNumber;

uint32_t PlaceOf(const void* returnAddress) {
    // Relative to the program's entry, which moves with the program when it is loaded elsewhere.
    const uintptr_t base = reinterpret_cast<uintptr_t>(&RunProgram);
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(returnAddress) - base);
}

void FormatReport(char* text, uint8_t number, uint32_t place) {
    static const char hex[] = "0123456789ABCDEF";
    static const char head[] = "Runtime error ";
    char* p = text;
    for (const char* h = head; *h; ++h)
        *p++ = *h;
    *p++ = static_cast<char>('0' + number / 100);
    *p++ = static_cast<char>('0' + number / 10 % 10);
    *p++ = static_cast<char>('0' + number % 10);
    for (const char* h = " at "; *h; ++h)
        *p++ = *h;
    for (int shift = 28; shift >= 0; shift -= 4) {
        *p++ = hex[(place >> shift) & 15];
        if (shift == 16)
            *p++ = ':';
    }
    *p++ = '.';
    *p = '\0';
}

void StopAt(uint8_t number, uint32_t place) {
    char text[40];
    FormatReport(text, number, place);
    size_t length = 0;
    while (text[length])
        ++length;
    text[length++] = '\r';
    text[length++] = '\n';
    // Nothing can be done if standard output is gone; the exit code still tells.
    ssize_t ignored = write(STDOUT_FILENO, text, length);
    (void)ignored;
    ExitProgram(number);
}

void StopWithError(uint8_t number) {
    StopAt(number, PlaceOf(__builtin_return_address(0)));
}

void CheckIo() {
    const uint16_t number = IoErrorNumber;
    IoErrorNumber = 0;
    if (number != 0)
        StopAt(static_cast<uint8_t>(number), PlaceOf(__builtin_return_address(0)));
}
