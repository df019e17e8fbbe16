// The window's display as Windows has it: the refresh rate of the monitor the window is on
// (its display settings), and a wait for the next vertical sync through the desktop window
// manager, whose composition shows a window's drawing at the refresh after it. dwmapi.dll is
// found at run time, so that the program still starts where it is missing, and paces itself
// by the clock there.
#include "platform/windows/windows_host.h"

namespace {

using IsCompositionEnabled = HRESULT(WINAPI*)(BOOL*);
using Flush = HRESULT(WINAPI*)();

bool Looked;
IsCompositionEnabled DwmIsCompositionEnabledCall;
Flush DwmFlushCall;

void Look() {
    if (Looked)
        return;
    Looked = true;
    const HMODULE dwm = LoadLibraryA("dwmapi.dll");
    if (!dwm)
        return;
    DwmIsCompositionEnabledCall =
        reinterpret_cast<IsCompositionEnabled>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
    DwmFlushCall = reinterpret_cast<Flush>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmFlush")));
}

}  // namespace

int64_t MonitorRefreshMilliHz(HWND window) {
    MONITORINFOEXA monitor = {};
    monitor.cbSize = sizeof monitor;
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !EnumDisplaySettingsA(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode))
        return 0;
    // 0 and 1 stand for the hardware's default rate, which Windows does not say.
    return mode.dmDisplayFrequency > 1 ? int64_t{mode.dmDisplayFrequency} * 1000 : 0;
}

bool SyncAvailable() {
    Look();
    BOOL enabled = FALSE;
    return DwmFlushCall && DwmIsCompositionEnabledCall &&
           DwmIsCompositionEnabledCall(&enabled) == S_OK && enabled;
}

void WaitForSync() {
    if (DwmFlushCall)
        DwmFlushCall();
}
