// The display in a Win32 window: a VGA's mode 13h frame and DAC shown at the 4:3 shape of a VGA
// monitor with sharp pixels, scaled on the CPU and drawn with GDI, composed 70 times a second
// by a high-resolution waitable timer whatever the display's refresh rate.
#include <stdlib.h>

#include "platform/native/native.h"
#include "platform/native/pacing.h"
#include "platform/native/scale.h"
#include "platform/hosted/vga.h"
#include "platform/platform.h"
#include "platform/windows/windows_host.h"

namespace {

constexpr int64_t TicksPerSecond = 10000000;  // the 100-nanosecond units of Windows' timers
constexpr int64_t FramePeriod = TicksPerSecond / FramesPerSecond;
// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which mingw-w64's headers do not name yet.
constexpr DWORD HighResolutionTimer = 2;

// The intro's window, from the mode switch to graphics until the one to text.
HWND Window;
// The picture's area in the window's client area, its scaling, and its pixels (0x00RRGGBB,
// top row first) as last drawn; Fresh when the bars around it must be painted again.
Area DrawnArea;
int DrawnWidth, DrawnHeight;
PictureScale Scale;
uint32_t* AreaPixels;
bool Fresh = true;
// Full screen: the window's style and place to go back to.
bool FullScreen;
LONG_PTR WindowedStyle;
WINDOWPLACEMENT WindowedPlace;
// Full screen asked for an odd number of times since the last look.
bool FullScreenRequested;
// The frame clock: a waitable timer, the high-resolution kind where Windows has it (10 and
// later); otherwise a plain one with the system's timer period set to 1 ms for the run.
HANDLE FrameTimer;
// The frames' pace by the performance counter, in 100 ns units.
FramePace Pace;

// Started from Explorer there is no console to say it in: a message box says it instead.
[[noreturn]] void NoWindow(const char* cause) {
    WriteConsoleLine(cause);
    if (ConsoleLetGo)
        MessageBoxA(nullptr, cause, "Lumivane", MB_OK | MB_ICONERROR);
    ExitProgram(1);
}

int64_t Now() {
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const int64_t f = frequency.QuadPart, c = counter.QuadPart;
    return c / f * TicksPerSecond + c % f * TicksPerSecond / f;
}

void OpenFrameTimer() {
    FrameTimer = CreateWaitableTimerExW(nullptr, nullptr, HighResolutionTimer,
                                        TIMER_ALL_ACCESS);
    if (FrameTimer == nullptr) {
        timeBeginPeriod(1);
        FrameTimer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    }
}

// Sleeps until the frame's seventieth of a second, without spinning. A window being dragged or
// resized holds the program up in Windows' own loop; the pace then begins afresh.
void WaitForFrameDue() {
    const int64_t now = Now();
    const int64_t at = TakeFrameDue(Pace, now, FramePeriod);
    if (at > now && FrameTimer) {
        LARGE_INTEGER due;
        due.QuadPart = now - at;  // negative: relative to now
        if (SetWaitableTimer(FrameTimer, &due, 0, nullptr, nullptr, FALSE))
            WaitForSingleObject(FrameTimer, 1000);
    }
}

// The largest 4:3 client size up to 1280 x 960, in steps of 320 x 240, whose window fits the
// screen's work area.
SIZE FirstWindowSize(DWORD style) {
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, 1280, 1024};
    for (int width = 1280, height = 960;; width -= 320, height -= 240) {
        RECT frame = {0, 0, width, height};
        AdjustWindowRect(&frame, style, FALSE);
        const SIZE size = {frame.right - frame.left, frame.bottom - frame.top};
        if (width == 320 || (size.cx <= work.right - work.left && size.cy <= work.bottom - work.top))
            return size;
    }
}

// A borderless window over the whole monitor, and back to the window as it was.
void ToggleFullScreen() {
    if (!FullScreen) {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        WindowedPlace.length = sizeof WindowedPlace;
        if (!GetWindowPlacement(Window, &WindowedPlace) ||
            !GetMonitorInfoA(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        WindowedStyle = GetWindowLongPtrA(Window, GWL_STYLE);
        SetWindowLongPtrA(Window, GWL_STYLE, WindowedStyle & ~WS_OVERLAPPEDWINDOW);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(Window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrA(Window, GWL_STYLE, WindowedStyle);
        SetWindowPlacement(Window, &WindowedPlace);
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    FullScreen = !FullScreen;
    Fresh = true;
}

void Present() {
    if (!Window)
        return;
    RECT client;
    GetClientRect(Window, &client);
    if (client.right != DrawnWidth || client.bottom != DrawnHeight || !AreaPixels) {
        DrawnWidth = client.right;
        DrawnHeight = client.bottom;
        DrawnArea = PictureArea(DrawnWidth, DrawnHeight);
        free(AreaPixels);
        AreaPixels = nullptr;
        if (DrawnArea.width < 1 || DrawnArea.height < 1)
            return;
        AreaPixels = static_cast<uint32_t*>(
            malloc(sizeof(uint32_t) * DrawnArea.width * DrawnArea.height));
        if (!AreaPixels)
            StopAt(203, PlaceOf(__builtin_return_address(0)));
        SetPictureSize(Scale, DrawnArea.width, DrawnArea.height);
        Fresh = true;
    }
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = static_cast<uint32_t>(EightBit(Dac[3 * i])) << 16 |
                     static_cast<uint32_t>(EightBit(Dac[3 * i + 1])) << 8 | EightBit(Dac[3 * i + 2]);
    DrawScaled(Scale, VideoSegment, colours, AreaPixels, DrawnArea.width);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = DrawnArea.width;
    info.bmiHeader.biHeight = -DrawnArea.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC dc = GetDC(Window);
    if (Fresh) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        Fresh = false;
    }
    SetDIBitsToDevice(dc, DrawnArea.x, DrawnArea.y, DrawnArea.width, DrawnArea.height, 0, 0, 0,
                      DrawnArea.height, AreaPixels, &info, DIB_RGB_COLORS);
    ReleaseDC(Window, dc);
}

LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_CLOSE: KeyboardWindowClosed(); return 0;
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN: {
            const bool repeat = l & (1 << 30);
            const bool alt = l & (1 << 29);
            if (w == VK_F11 || (alt && w == VK_RETURN)) {
                if (!repeat)
                    FullScreenRequested = !FullScreenRequested;
                return 0;
            }
            // Alt+F4 closes the window, as everywhere on Windows.
            if (alt && w == VK_F4)
                break;
            KeyboardKeyDown(w, l);
            return 0;
        }
        case WM_CHAR: KeyboardCharacter(w); return 0;
        // Alt's letters are keys of their own (0 and a scan code), not the menu's.
        case WM_SYSCHAR: return 0;
        case WM_SYSCOMMAND:
            if ((w & 0xFFF0) == SC_KEYMENU)
                return 0;
            break;
        case WM_GETMINMAXINFO: {
            RECT least = {0, 0, FrameWidth, FrameHeight * 6 / 5};
            AdjustWindowRect(&least, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE);
            reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {least.right - least.left,
                                                                least.bottom - least.top};
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            Fresh = true;
            Present();
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        default: break;
    }
    return DefWindowProcA(window, message, w, l);
}

}  // namespace

void SetGraphicsMode() {
    // The window's pixels are the display's own: otherwise, at a display scale above 100%,
    // Windows enlarges the finished window and blurs the sharp pixels.
    SetProcessDPIAware();
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = OnMessage;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = "Lumivane";
    if (!RegisterClassA(&windowClass))
        NoWindow("lumivane: cannot open a window");
    const DWORD style = WS_OVERLAPPEDWINDOW;
    const SIZE size = FirstWindowSize(style);
    Window = CreateWindowExA(0, "Lumivane", "Lumivane", style, CW_USEDEFAULT, CW_USEDEFAULT,
                             size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    if (!Window)
        NoWindow("lumivane: cannot open a window");
    OpenFrameTimer();
    ResetVga();
    ShowWindow(Window, SW_SHOWNORMAL);
    SetForegroundWindow(Window);
    Present();
}

void SetTextMode() {
    if (Window)
        DestroyWindow(Window);
    Window = nullptr;
    free(AreaPixels);
    AreaPixels = nullptr;
    DrawnWidth = DrawnHeight = 0;
}

// Every frame is presented: GDI has no vertical sync to wait for, and the compositor shows the
// latest at each refresh.
void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    MoveSpansAround(frame, VideoMemory, spans, holes);
    WaitForFrameDue();
    PumpWindowEvents();
    Present();
    if (!NoteFramePresented(Now()))
        return;
    // Held: the window still answers, and redraws the frame when it is resized.
    while (!KeyAvailable())
        WaitForFrameDue();
}

void PumpWindowEvents() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (FullScreenRequested && Window) {
        FullScreenRequested = false;
        ToggleFullScreen();
    }
}
