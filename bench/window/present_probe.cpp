// Preloaded into the window program by the window tests: counts every frame the window hands to
// the display, whichever way it presents (through a renderer or straight from its window
// surface), and with LUMIVANE_PRESENT_STOP_AT=N stops the program (SIGSTOP) once it has
// presented N frames, so that a screenshot shows exactly frame N, the same in any build. The
// program itself is the one a user runs, unchanged. (The times and frames of the presents are
// the program's own LUMIVANE_PRESENT_LOG.)
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>

namespace {

// Frames presented so far.
long Presented;

void NoteFrame() {
    ++Presented;
    const char* stopAt = getenv("LUMIVANE_PRESENT_STOP_AT");
    if (stopAt && atol(stopAt) == Presented)
        raise(SIGSTOP);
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
