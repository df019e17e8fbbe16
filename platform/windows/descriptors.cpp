// The standard handles made sure of before a Windows program opens anything, and the console
// it was given when started from Explorer let go of.
#include "platform/native/native.h"
#include "platform/windows/windows_host.h"

bool ConsoleLetGo;

namespace {

bool IsOpen(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

}  // namespace

// A console program started by a double-click gets a console window of its own, which would
// stand empty beside the intro's window: it is let go at once, and what would have gone there
// goes nowhere. Started from a console (cmd, PowerShell), the program shares that one and keeps
// it, so the sign-off lines land there and the prompt waits for them.
void OpenStandardDescriptors() {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        FreeConsole();
        ConsoleLetGo = true;
    }
    const DWORD standard[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (int i = 0; i < 3; ++i) {
        if (IsOpen(GetStdHandle(standard[i])))
            continue;
        const HANDLE nothing = CreateFileA("NUL", i == 0 ? GENERIC_READ : GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (nothing == INVALID_HANDLE_VALUE)
            ExitProcess(1);
        SetStdHandle(standard[i], nothing);
    }
}
