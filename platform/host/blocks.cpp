// Frame-buffer blocks from the heap of a hosted machine.
#include <stdlib.h>

#include "platform/host/host.h"
#include "platform/platform.h"

FrameBuffer AllocateBlock() {
    FrameBuffer block = static_cast<FrameBuffer>(malloc(64000));
    if (block == nullptr)
        StopAt(203, PlaceOf(__builtin_return_address(0)));
    return block;
}

void ReleaseBlock(FrameBuffer block) {
    free(block);
}
