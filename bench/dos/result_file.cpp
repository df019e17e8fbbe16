// Writes BENCH.TXT: one line, "frames F ticks T" and what else the benchmark adds, for the script
// to turn into frames a second.
#include "bench/dos/result_file.h"

#include "tests/dos/tool.h"

char* Decimal(char* text, uint32_t value) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *text++ = digits[--count];
    return text;
}

char* Words(char* text, const char* words) {
    while (*words)
        *text++ = *words++;
    return text;
}

void WriteBenchResult(uint32_t frames, uint32_t ticks, const char* more) {
    char line[96];
    char* end = Words(line, "frames ");
    end = Decimal(end, frames);
    end = Words(end, " ticks ");
    end = Decimal(end, ticks);
    if (more)
        end = Words(end, more);
    end = Words(end, "\r\n");
    const uint16_t file = CreateFile("BENCH.TXT");
    WriteFile(file, line, static_cast<uint16_t>(end - line));
    CloseHandle(file);
}
