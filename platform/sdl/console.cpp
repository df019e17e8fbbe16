// The console of the window target: the terminal the intro was started from, the ways out,
// and the program's entry.
#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/host/host.h"
#include "platform/platform.h"
#include "platform/sdl/window.h"

namespace {

constexpr uint16_t WriteFault = 101;

// Where console lines go: the controlling terminal, or standard error where there is none, so
// that standard output carries nothing but a run-time error report.
int ConsoleFd = -1;

int Console() {
    if (ConsoleFd < 0) {
        ConsoleFd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (ConsoleFd < 0)
            ConsoleFd = STDERR_FILENO;
    }
    return ConsoleFd;
}

bool WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n <= 0)
            return false;
        text += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void WriteConsoleLine(const char* text) {
    size_t length = 0;
    while (text[length])
        ++length;
    const int fd = Console();
    const bool written = WriteAll(fd, text, length) && WriteAll(fd, "\r\n", 2);
    IoErrorNumber = written ? 0 : WriteFault;
}

void ExitProgram(uint8_t code) {
    SDL_Quit();
    _exit(code);
}

// Ctrl-C is Ctrl-Break from the first moment, as the console is set up before the program's
// first step: one typed while the window is still opening waits for the first key read.
int main() {
    OpenStandardDescriptors();
    KeyboardWatchInterrupt();
    RunProgram();
}
