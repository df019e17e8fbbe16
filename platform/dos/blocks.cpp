// Frame-buffer blocks from DOS's memory arena: 4000 paragraphs each, so every block starts at
// offset 0 of a segment of its own and the segment is the whole handle.
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t BlockParagraphs = 4000;  // 64000 bytes
constexpr uint8_t HeapOverflow = 203;

// DOS's allocation (INT 21h, AH=48h): true with the block's segment, or false with paragraphs
// become the largest block DOS has free.
bool AskDos(uint16_t& paragraphs, uint16_t& segment) {
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(segment), "=@ccc"(failed), "+b"(paragraphs)
                 : "a"(static_cast<uint16_t>(0x4800))
                 : "cc");
    return !failed;
}

}  // namespace

FrameBuffer AllocateBlock() {
    uint16_t segment;
    uint16_t paragraphs = BlockParagraphs;
    if (!AskDos(paragraphs, segment))
        StopAt(HeapOverflow, PlaceOf(__builtin_return_address(0)));
    return segment;
}

// Spare memory comes as one block of the largest size DOS has free, up to what is asked for;
// less than a few kilobytes is not worth taking.
FrameBuffer AllocateSpare(uint16_t paragraphs, uint16_t& granted) {
    constexpr uint16_t LeastWorthTaking = 256;
    granted = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint16_t segment;
        uint16_t size = paragraphs;
        if (AskDos(size, segment)) {
            granted = paragraphs;
            return segment;
        }
        if (size < LeastWorthTaking)
            return 0;
        paragraphs = size;
    }
    return 0;
}

void ReleaseSpare(FrameBuffer block) {
    ReleaseBlock(block);
}

// A failed release can only mean a damaged arena; DOS then stops by itself.
void ReleaseBlock(FrameBuffer block) {
    uint16_t result;
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "int $0x21\n\t"
        "popw %%es"
        : "=a"(result)
        : "a"(static_cast<uint16_t>(0x4900)), [segment] "r"(block)
        : "memory", "cc");
}
