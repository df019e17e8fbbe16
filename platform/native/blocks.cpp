// Frame-buffer blocks from the heap of a hosted machine, with a record of those still held so
// that a machine which runs the program in-process can reclaim them when it ends, as DOS does.
#include <stdlib.h>

#include "platform/native/native.h"
#include "platform/platform.h"

namespace {

// The program holds two blocks; the room beyond is slack. A block that finds no room is still
// given, only not reclaimed.
constexpr int HeldRoom = 8;
// Blocks given and not yet released; empty slots are null.
FrameBuffer HeldBlocks[HeldRoom];

}  // namespace

FrameBuffer AllocateBlock() {
    FrameBuffer block = static_cast<FrameBuffer>(malloc(64000));
    if (block == nullptr)
        StopAt(203, PlaceOf(__builtin_return_address(0)));
    for (FrameBuffer& held : HeldBlocks)
        if (held == nullptr) {
            held = block;
            break;
        }
    return block;
}

void ReleaseBlock(FrameBuffer block) {
    for (FrameBuffer& held : HeldBlocks)
        if (held == block)
            held = nullptr;
    free(block);
}

// A hosted machine has the memory: one block in the program's own data, as large as the
// program asks for. It is never freed, so that nothing which still names it after a run that
// ended early can reach freed memory.
FrameBuffer AllocateSpare(uint16_t paragraphs, uint16_t& granted) {
    constexpr uint16_t SpareRoom = 13500;
    alignas(16) static uint8_t spare[16u * SpareRoom];
    granted = paragraphs < SpareRoom ? paragraphs : SpareRoom;
    return spare;
}

void ReleaseSpare(FrameBuffer) {}

void ReleaseHeldBlocks() {
    for (FrameBuffer& held : HeldBlocks)
        if (held != nullptr) {
            free(held);
            held = nullptr;
        }
}
