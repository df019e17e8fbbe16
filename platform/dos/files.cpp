// The picture file through DOS's handle calls. The file is opened for reading only, so a
// picture marked read-only plays like any other; DOS's own error codes become the I/O error
// number.
#include "platform/dos/dos.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t ReadPastEnd = 100;

}  // namespace

void OpenFile(FileRecord& file, const char* name) {
    uint16_t result;
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed)
                 : "a"(static_cast<uint16_t>(0x3D00)), "d"(name)
                 : "memory", "cc");
    file.handle = failed ? -1 : result;
    IoErrorNumber = failed ? result : 0;
}

// The bytes go to offset 0 of the buffer's segment, so DS points there for the call.
void ReadBlock(FileRecord& file, FrameBuffer buffer, uint16_t count) {
    uint16_t result;
    bool failed;
    asm volatile(
        "pushw %%ds\n\t"
        "movw %[segment], %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        : "=a"(result), "=@ccc"(failed)
        : "a"(static_cast<uint16_t>(0x3F00)), "b"(static_cast<uint16_t>(file.handle)),
          "c"(count), "d"(static_cast<uint16_t>(0)), [segment] "r"(buffer)
        : "memory");
    if (failed)
        IoErrorNumber = result;
    else
        IoErrorNumber = result == count ? 0 : ReadPastEnd;
}

void CloseFile(FileRecord& file) {
    uint16_t result;
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(result), "=@ccc"(failed)
                 : "a"(static_cast<uint16_t>(0x3E00)), "b"(static_cast<uint16_t>(file.handle))
                 : "cc");
    IoErrorNumber = failed ? result : 0;
    file.handle = -1;
}
