// HOG: runs a program while holding most of conventional memory, leaving it room for itself
// and one frame buffer but not two. HOG NAME.COM runs NAME.COM from the current directory
// with an empty command line and ends with its exit code; exit code 250 when the memory
// cannot be arranged or the program cannot be started. HOG /2 NAME.COM leaves room for both
// frame buffers and nothing beyond them, so the program runs without memory to spare.
#include "tests/dos/tool.h"

namespace {

// What the program is left: its own 64 KB, one 4000-paragraph block and half of another,
// and room for the copy of the environment that DOS makes for it; or, with /2, both blocks
// and less room beside them than the program would take as spare memory (256 paragraphs).
constexpr uint16_t LeftParagraphs = 0x1000 + 4000 + 2000 + 0x100;
constexpr uint16_t TwoBlocksParagraphs = 0x1000 + 8000 + 0x40;
constexpr uint8_t CannotArrange = 250;

// The exec parameter block: environment (0: a copy of ours), then far pointers to the
// command tail and the two file control blocks.
struct __attribute__((packed)) ExecBlock {
    uint16_t environment;
    uint16_t tailOffset, tailSegment;
    uint16_t fcb1Offset, fcb1Segment;
    uint16_t fcb2Offset, fcb2Segment;
};

// An empty command tail: length 0, carriage return.
char EmptyTail[2] = {0, '\r'};
ExecBlock Exec;

uint16_t OwnSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// The size of the largest free block, in paragraphs.
uint16_t LargestFree() {
    uint16_t size = 0xFFFF, error;
    asm volatile("int $0x21" : "+b"(size), "=a"(error) : "a"(static_cast<uint16_t>(0x4800)) : "cc");
    return size;
}

bool Allocate(uint16_t paragraphs) {
    bool failed;
    uint16_t segment;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "=a"(segment), "+b"(paragraphs)
                 : "a"(static_cast<uint16_t>(0x4800))
                 : "cc");
    return !failed;
}

// Old versions of DOS keep no register across an exec, so all of them are saved; the pops
// leave the carry flag of the call as it was.
bool Run(const char* name) {
    bool failed;
    asm volatile(
        "pushal\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popal"
        : "=@ccc"(failed)
        : "a"(static_cast<uint16_t>(0x4B00)), "d"(name), "b"(&Exec)
        : "memory", "cc");
    return !failed;
}

uint8_t ExitCodeOfChild() {
    uint16_t ax;
    asm volatile("int $0x21" : "=a"(ax) : "a"(static_cast<uint16_t>(0x4D00)) : "cc");
    return static_cast<uint8_t>(ax);
}

}  // namespace

void RunProgram() {
    const char* name = CommandTail();
    uint16_t left = LeftParagraphs;
    if (name[0] == '/' && name[1] == '2' && name[2] == ' ') {
        left = TwoBlocksParagraphs;
        name += 3;
    }
    const uint16_t free = LargestFree();
    if (free <= left || !Allocate(static_cast<uint16_t>(free - left)))
        ExitProgram(CannotArrange);
    const uint16_t segment = OwnSegment();
    const uint16_t tail = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(EmptyTail));
    Exec = {0, tail, segment, 0x5C, segment, 0x6C, segment};
    if (!Run(name))
        ExitProgram(CannotArrange);
    ExitProgram(ExitCodeOfChild());
}
