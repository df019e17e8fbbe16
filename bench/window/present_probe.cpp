// Preloaded into the window program by the window benchmark and tests: notes the time of every
// frame the window hands to the display, whichever way it presents (through a renderer or
// straight from its window surface), as eight-byte nanoseconds of the clock `date +%s%N` reads,
// appended to the file named by LUMIVANE_PRESENT_LOG. With LUMIVANE_PRESENT_STOP_AT=N the
// program stops itself (SIGSTOP) once it has presented N frames, so that a screenshot shows
// exactly frame N, the same in any build. The program itself is the one a user runs, unchanged.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

namespace {

// The log's descriptor, opened at the first frame; -1 until then, -2 when there is no log.
int LogFd = -1;
// Frames presented so far.
long Presented;

void NoteFrame() {
    ++Presented;
    const char* stopAt = getenv("LUMIVANE_PRESENT_STOP_AT");
    if (stopAt && atol(stopAt) == Presented)
        raise(SIGSTOP);
    if (LogFd == -1) {
        const char* name = getenv("LUMIVANE_PRESENT_LOG");
        LogFd = name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -2;
        if (LogFd < 0)
            LogFd = -2;
    }
    if (LogFd < 0)
        return;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t ns = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    ssize_t ignored = write(LogFd, &ns, sizeof ns);
    (void)ignored;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The SDL calls that put a frame on the display, as SDL declares them.
extern "C" {
struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    NoteFrame();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = next(window);
    NoteFrame();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next =
        Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = next(window, rects, count);
    NoteFrame();
    return result;
}
}
