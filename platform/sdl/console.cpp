// The console of the window target: the terminal the intro was started from, and the way out.
#include <errno.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/native/native.h"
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
        if (n < 0 && errno == EINTR)
            continue;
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

bool ConsoleEchoesBreak() {
    termios settings;
    const int fd = Console();
    return isatty(fd) && tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ISIG) &&
           (settings.c_lflag & ECHO) && (settings.c_lflag & ECHOCTL);
}

void ExitProgram(uint8_t code) {
    SDL_Quit();
    _exit(code);
}
