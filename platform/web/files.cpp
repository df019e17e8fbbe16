// The picture file, fetched by the page from beside it. The program suspends while it comes;
// the page answers with the DOS error numbers: 2 when the server has no such file.
#include "platform/common/stops.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

constexpr uint16_t ReadPastEnd = 100;

}  // namespace

void OpenFile(FileRecord& file, const char* name) {
    file.handle = -1;
    IoErrorNumber = PageOpenFile(name, &file.handle);
}

void ReadBlock(FileRecord& file, FrameBuffer buffer, uint16_t count) {
    const uint16_t got = PageReadFile(file.handle, buffer, count);
    IoErrorNumber = got == count ? 0 : ReadPastEnd;
}

void CloseFile(FileRecord& file) {
    PageCloseFile(file.handle);
    file.handle = -1;
    IoErrorNumber = 0;
}
