// The command line and file output of the DOS test helpers.
#include "tests/dos/tool.h"

namespace {

// The command tail sits at offset 80h of the segment the .COM program was loaded into: its
// length, then the text, then a carriage return.
constexpr uintptr_t CommandTailOffset = 0x80;
constexpr uint8_t CannotWrite = 3;

}  // namespace

char* CommandTail() {
    char* tail = reinterpret_cast<char*>(CommandTailOffset);
    const uint8_t length = static_cast<uint8_t>(tail[0]);
    char* text = tail + 1;
    text[length] = '\0';
    for (char* p = text; *p; ++p)
        if (*p == '\r')
            *p = '\0';
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

uint16_t CreateFile(const char* name) {
    uint16_t result;
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed)
                 : "a"(static_cast<uint16_t>(0x3C00)), "c"(static_cast<uint16_t>(0)), "d"(name)
                 : "memory");
    if (failed)
        ExitProgram(CannotWrite);
    return result;
}

void WriteFile(uint16_t handle, const void* data, uint16_t count) {
    uint16_t result;
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed)
                 : "a"(static_cast<uint16_t>(0x4000)), "b"(handle), "c"(count), "d"(data)
                 : "memory");
    if (failed || result != count)
        ExitProgram(CannotWrite);
}

void CloseHandle(uint16_t handle) {
    uint16_t result;
    asm volatile("int $0x21" : "=a"(result) : "a"(static_cast<uint16_t>(0x3E00)), "b"(handle) : "memory", "cc");
}
