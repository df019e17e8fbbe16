// The console of the Windows program: the console it was started from, and the way out.
#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/windows/windows_host.h"

namespace {

constexpr uint16_t WriteFault = 101;

// Where console lines go: the console's screen, or standard error where there is none (output
// redirected by a program that started this one), so that standard output carries nothing but
// a run-time error report.
HANDLE ConsoleHandle = INVALID_HANDLE_VALUE;

HANDLE Console() {
    if (ConsoleHandle == INVALID_HANDLE_VALUE) {
        ConsoleHandle = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
        if (ConsoleHandle == INVALID_HANDLE_VALUE)
            ConsoleHandle = GetStdHandle(STD_ERROR_HANDLE);
    }
    return ConsoleHandle;
}

bool WriteAll(HANDLE handle, const char* text, DWORD length) {
    while (length > 0) {
        DWORD n = 0;
        if (!WriteFile(handle, text, length, &n, nullptr) || n == 0)
            return false;
        text += n;
        length -= n;
    }
    return true;
}

}  // namespace

void WriteConsoleLine(const char* text) {
    DWORD length = 0;
    while (text[length])
        ++length;
    const HANDLE handle = Console();
    const bool written = WriteAll(handle, text, length) && WriteAll(handle, "\r\n", 2);
    IoErrorNumber = written ? 0 : WriteFault;
}

void ExitProgram(uint8_t code) {
    ExitProcess(code);
}
