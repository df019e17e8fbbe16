// The run-time error stop on Windows: the place of a failing call, the report on standard
// output, the exit code.
#include "platform/common/report.h"
#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/windows/windows_host.h"

// The linker's name for the first byte of the loaded program's image.
extern "C" char __ImageBase;

uint32_t PlaceOf(const void* returnAddress) {
    // Relative to the image's start, which moves with the program when it is loaded elsewhere.
    const uintptr_t base = reinterpret_cast<uintptr_t>(&__ImageBase);
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(returnAddress) - base);
}

void StopAt(uint8_t number, uint32_t place) {
    char text[40];
    const size_t length = FormatReport(text, number, static_cast<uint16_t>(place >> 16),
                                       static_cast<uint16_t>(place));
    // Nothing can be done if standard output is gone; the exit code still tells.
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
    // Started from Explorer there is nobody to read standard output: the report is shown instead
    // of the intro simply not starting, alone, without the intro's window behind it.
    if (ConsoleLetGo) {
        SetTextMode();
        text[length - 2] = '\0';
        MessageBoxA(nullptr, text, "Lumivane", MB_OK | MB_ICONERROR);
    }
    ExitProgram(number);
}
