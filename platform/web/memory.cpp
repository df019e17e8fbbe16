// The two frame-buffer blocks, in the module's own memory: a page has no heap to ask, and the
// program holds no more than two at a time.
#include "platform/platform.h"
#include "platform/common/stops.h"
#include "platform/web/web.h"

namespace {

constexpr int BlockCount = 2;
// The blocks and which of them are given out.
uint8_t Blocks[BlockCount][64000];
bool Given[BlockCount];

}  // namespace

// Not inlined: the error's place is where this was called from.
[[gnu::noinline]] FrameBuffer AllocateBlock() {
    for (int i = 0; i < BlockCount; ++i)
        if (!Given[i]) {
            Given[i] = true;
            return Blocks[i];
        }
    StopAt(203, PageCallerPlace());
}

void ReleaseBlock(FrameBuffer block) {
    for (int i = 0; i < BlockCount; ++i)
        if (block == Blocks[i])
            Given[i] = false;
}
