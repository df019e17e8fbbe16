// The picture file on a Windows file system, answering with the error numbers a DOS file
// service gives, which for these failures are Windows' own. The file system ignores case, as
// DOS does, and a name without a folder is looked up in the current folder only.
#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/windows/windows_host.h"

namespace {

constexpr uint16_t FileNotFound = 2;
constexpr uint16_t AccessDenied = 5;
constexpr uint16_t ReadPastEnd = 100;

uint16_t DosErrorOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_TOO_MANY_OPEN_FILES:
        case ERROR_ACCESS_DENIED:
        case ERROR_INVALID_HANDLE: return static_cast<uint16_t>(error);
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE: return FileNotFound;
        default: return AccessDenied;
    }
}

// Windows gives kernel handles values that fit 32 bits, so the record can hold one.
HANDLE HandleOf(const FileRecord& file) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(file.handle));
}

}  // namespace

void OpenFile(FileRecord& file, const char* name) {
    file.handle = -1;
    const HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder of that name cannot be opened this way: access denied, as on DOS.
        IoErrorNumber = DosErrorOf(GetLastError());
        return;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        // A pipe or a device is refused as DOS refuses a directory.
        CloseHandle(handle);
        IoErrorNumber = AccessDenied;
        return;
    }
    file.handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(handle));
    IoErrorNumber = 0;
}

void ReadBlock(FileRecord& file, FrameBuffer buffer, uint16_t count) {
    DWORD got = 0;
    while (got < count) {
        DWORD n = 0;
        if (!ReadFile(HandleOf(file), buffer + got, count - got, &n, nullptr)) {
            IoErrorNumber = DosErrorOf(GetLastError());
            return;
        }
        if (n == 0)
            break;
        got += n;
    }
    IoErrorNumber = got == count ? 0 : ReadPastEnd;
}

void CloseFile(FileRecord& file) {
    IoErrorNumber = CloseHandle(HandleOf(file)) ? 0 : DosErrorOf(GetLastError());
    file.handle = -1;
}
