// The display in a window: a VGA's mode 13h frame and DAC shown at the 4:3 shape of a VGA
// monitor, composed 70 times a second by the clock as mode 13h refreshes.
//
// Two ways to the screen. Where SDL's renderer draws on a GPU, the frame goes up as a 320 x 200
// texture, the GPU scales it, and presents wait for the display's vertical sync where it has
// one. Where the only renderer draws in software (Mesa's llvmpipe on a machine or VM without a
// GPU), that scaling costs most of a core, so the frame is scaled on the CPU straight into the
// window's own pixels instead, a tenth of the work. SDL's SDL_FRAMEBUFFER_ACCELERATION, when
// set, chooses: 0 the window's pixels, anything else the renderer.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "platform/hosted/vga.h"
#include "platform/platform.h"
#include "platform/native/pacing.h"
#include "platform/native/scale.h"
#include "platform/sdl/window.h"

namespace {

constexpr unsigned GlRendererName = 0x1F01;  // GL_RENDERER, for glGetString
constexpr int64_t NanosecondsPerSecond = 1000000000;
constexpr int64_t FramePeriod = NanosecondsPerSecond / FramesPerSecond;

// The intro's window, from the mode switch to graphics until the one to text.
SDL_Window* Window;
// The renderer's way: the frame at 320 x 200, and the same frame enlarged by whole factors with
// sharp pixels; the enlarged one is then smoothed once to the window's size, so that no row or
// column of blocks is thicker than another. No renderer: the window's pixels way.
SDL_Renderer* Renderer;
SDL_Texture* FrameTexture;
SDL_Texture* EnlargedTexture;
int EnlargedX, EnlargedY;
// The renderer's way: the frame converted to RGBA, once per shown frame.
uint32_t Pixels[FrameWidth * FrameHeight];
// The window's pixels way: the surface last drawn on, its size, and the picture's area and
// scaling in it.
SDL_Surface* DrawnSurface;
int DrawnWidth, DrawnHeight;
Area DrawnArea;
PictureScale Scale;
// The display's refresh rate when presents wait for its vertical sync; 0 when they do not.
int SyncedRefreshHz;
// The frames' pace by CLOCK_MONOTONIC, in nanoseconds.
FramePace Pace;
// Where the window covered the screen by itself, for want of a window manager: its place and
// size before, to go back to; width 0 while it does not.
SDL_Rect Uncovered;

[[noreturn]] void NoWindow(const char* cause) {
    fprintf(stderr, "lumivane: cannot open a window: %s\n", cause);
    exit(1);
}

// The displays the environment names, for the messages: "DISPLAY :0" and the like.
void NameDisplays(char* out, size_t size) {
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    snprintf(out, size, "DISPLAY %s%s%s", x11 ? x11 : "not set",
             wayland ? ", WAYLAND_DISPLAY " : "", wayland ? wayland : "");
}

// The display named in the environment does not answer.
[[noreturn]] void NoWindowAt(const char* cause) {
    char names[160];
    NameDisplays(names, sizeof names);
    fprintf(stderr, "lumivane: cannot open a window: %s (%s)\n", cause, names);
    exit(1);
}

// The largest 4:3 size up to 1280 x 960 that fits the screen's usable area.
void DefaultWindowSize(int& width, int& height) {
    width = 1280;
    height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    while (width > 320 && (width > usable.w || height > usable.h - 40)) {
        width -= 320;
        height -= 240;
    }
}

// Whether the renderer draws on the CPU: SDL's own software renderer, or OpenGL through a
// software rasterizer.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return true;
    if (strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(GlRendererName)) : nullptr;
    return name == nullptr || strstr(name, "llvmpipe") || strstr(name, "softpipe") ||
           strstr(name, "Software Rasterizer") || strstr(name, "SWR");
}

// Makes the renderer's way; unless `anyway`, only where the renderer draws on a GPU. False
// where it is not made.
bool OpenRenderer(bool anyway) {
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!Renderer || (!anyway && DrawsInSoftware(Renderer))) {
        if (Renderer)
            SDL_DestroyRenderer(Renderer);
        Renderer = nullptr;
        return false;
    }
    FrameTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGBA8888,
                                     SDL_TEXTUREACCESS_STREAMING, FrameWidth, FrameHeight);
    if (!FrameTexture)
        NoWindow(SDL_GetError());
    SDL_SetTextureScaleMode(FrameTexture, SDL_ScaleModeNearest);
    return true;
}

// The window's pixels straight from SDL's own framebuffer (shared memory with the X server), not
// through a renderer. False where the video driver has none (SDL 2's Wayland) or its pixels are
// not 32 bits.
bool OpenWindowPixels() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const SDL_Surface* surface = SDL_GetWindowSurface(Window);
    return surface && surface->format->BytesPerPixel == 4;
}

// The renderer where it draws on a GPU, else the window's pixels, else the renderer whatever it
// draws on; SDL_FRAMEBUFFER_ACCELERATION, where set, chooses first (0 the pixels).
void OpenWayOfShowing() {
    const bool chosen = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) != nullptr;
    const bool pixels = chosen && !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
    if ((!pixels && OpenRenderer(chosen)) || OpenWindowPixels() || OpenRenderer(true))
        return;
    NoWindow(SDL_GetError());
}

// Presents wait for the vertical sync of the window's display where its refresh rate is known
// and the renderer can; otherwise each frame is shown when it is composed.
void SyncToDisplay() {
    SyncedRefreshHz = 0;
    SDL_DisplayMode mode;
    if (!Renderer || SDL_GetWindowDisplayMode(Window, &mode) != 0 || mode.refresh_rate <= 0) {
        if (Renderer)
            SDL_RenderSetVSync(Renderer, 0);
        return;
    }
    SDL_RendererInfo info;
    if (SDL_RenderSetVSync(Renderer, 1) == 0 && SDL_GetRendererInfo(Renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_PRESENTVSYNC))
        SyncedRefreshHz = mode.refresh_rate;
}

// Makes the enlarged texture the smallest whole multiple of the frame at least as large as the
// area, so the smoothing step only ever shrinks it a little.
void FitEnlarged(const Area& area) {
    // An area 0 pixels wide or high (a window 1 pixel thin) keeps the frame's own size.
    const int fx = area.width > FrameWidth ? (area.width + FrameWidth - 1) / FrameWidth : 1;
    const int fy = area.height > FrameHeight ? (area.height + FrameHeight - 1) / FrameHeight : 1;
    if (EnlargedTexture && fx == EnlargedX && fy == EnlargedY)
        return;
    if (EnlargedTexture)
        SDL_DestroyTexture(EnlargedTexture);
    EnlargedX = fx;
    EnlargedY = fy;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    EnlargedTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGBA8888,
                                        SDL_TEXTUREACCESS_TARGET, FrameWidth * EnlargedX,
                                        FrameHeight * EnlargedY);
    SDL_SetTextureScaleMode(EnlargedTexture, SDL_ScaleModeLinear);
}

void PresentThroughRenderer() {
    ConvertToRgba(VideoSegment, Dac, Pixels);
    int outputWidth, outputHeight;
    SDL_GetRendererOutputSize(Renderer, &outputWidth, &outputHeight);
    const Area area = PictureArea(outputWidth, outputHeight);
    const SDL_Rect rect = {area.x, area.y, area.width, area.height};
    FitEnlarged(area);
    SDL_UpdateTexture(FrameTexture, nullptr, Pixels, FrameWidth * 4);
    SDL_SetRenderTarget(Renderer, EnlargedTexture);
    SDL_RenderCopy(Renderer, FrameTexture, nullptr, nullptr);
    SDL_SetRenderTarget(Renderer, nullptr);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, EnlargedTexture, nullptr, &rect);
    SDL_RenderPresent(Renderer);
}

// The frame through the DAC and the scaling into the window's pixels. A new or resized surface
// is cleared once for the bars; after that only the picture's area is drawn and shown.
void PresentWindowPixels() {
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    if (!surface)
        return;
    const bool fresh = surface != DrawnSurface || surface->w != DrawnWidth || surface->h != DrawnHeight;
    if (fresh) {
        DrawnSurface = surface;
        DrawnWidth = surface->w;
        DrawnHeight = surface->h;
        DrawnArea = PictureArea(surface->w, surface->h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        if (DrawnArea.width >= 1 && DrawnArea.height >= 1)
            SetPictureSize(Scale, DrawnArea.width, DrawnArea.height);
    }
    // A window too thin for one row or column of the picture (a tiling window manager may make
    // one) shows only its bar until it grows: the scaling kept from the last size would not fit.
    if (DrawnArea.width < 1 || DrawnArea.height < 1) {
        if (fresh)
            SDL_UpdateWindowSurface(Window);
        return;
    }
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = SDL_MapRGB(surface->format, EightBit(Dac[3 * i]), EightBit(Dac[3 * i + 1]),
                                EightBit(Dac[3 * i + 2]));
    uint32_t* pixels = static_cast<uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    DrawScaled(Scale, VideoSegment, colours, pixels + DrawnArea.y * pitch + DrawnArea.x, pitch);
    const SDL_Rect rect = {DrawnArea.x, DrawnArea.y, DrawnArea.width, DrawnArea.height};
    if (fresh)
        SDL_UpdateWindowSurface(Window);
    else
        SDL_UpdateWindowSurfaceRects(Window, &rect, 1);
}

void Present() {
    if (Renderer)
        PresentThroughRenderer();
    else
        PresentWindowPixels();
}

int64_t Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * NanosecondsPerSecond + now.tv_nsec;
}

// Sleeps until the frame's seventieth of a second, without spinning.
void WaitForFrameDue() {
    const int64_t at = TakeFrameDue(Pace, Now(), FramePeriod);
    const timespec due = {static_cast<time_t>(at / NanosecondsPerSecond),
                          static_cast<long>(at % NanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

}  // namespace

void SetGraphicsMode() {
    // The intro's own Ctrl-C handling stands; SDL must not turn it into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("SDL_VIDEODRIVER"))
        NoWindow("no display (DISPLAY is not set)");
    // Only the displays the environment names. Where none of them answers, SDL would otherwise
    // fall back to drawing off screen, and the intro would play unseen where no Esc can reach it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                            !getenv("WAYLAND_DISPLAY") ? "x11"
                            : !getenv("DISPLAY")       ? "wayland"
                                                       : "x11,wayland",
                            SDL_HINT_DEFAULT);
    // A server that takes the connection and never answers would hold SDL_Init for ever.
    char names[160], stalled[240];
    NameDisplays(names, sizeof names);
    snprintf(stalled, sizeof stalled,
             "lumivane: cannot open a window: the display does not answer (%s)", names);
    WatchOpening(stalled);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        NoWindowAt(SDL_GetError());
    int width, height;
    DefaultWindowSize(width, height);
    // Hidden until the way of showing is made: a renderer may make the window anew, and one that
    // had been shown already would vanish under anybody who found it.
    Window = SDL_CreateWindow("Lumivane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Window)
        NoWindow(SDL_GetError());
    SDL_SetWindowMinimumSize(Window, FrameWidth, FrameHeight * 6 / 5);
    OpenWayOfShowing();
    SDL_ShowWindow(Window);
    SyncToDisplay();
    ResetVga();
    Present();
    WatchOpened();
}

void SetTextMode() {
    if (EnlargedTexture)
        SDL_DestroyTexture(EnlargedTexture);
    if (FrameTexture)
        SDL_DestroyTexture(FrameTexture);
    if (Renderer)
        SDL_DestroyRenderer(Renderer);
    if (Window)
        SDL_DestroyWindow(Window);
    EnlargedTexture = FrameTexture = nullptr;
    Renderer = nullptr;
    Window = nullptr;
    DrawnSurface = nullptr;
    Uncovered.w = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The frame is composed on the clock whatever the display does; a display in vertical sync is
// given only the frames that one of its refreshes will show.
void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    MoveSpansAround(frame, VideoMemory, spans, holes);
    NoteFrameShown();
    WaitForFrameDue();
    PumpWindowEvents();
    if (FrameIsPresented(Pace.frame, SyncedRefreshHz))
        Present();
}

// Full screen asked for an odd number of times since the last look; a storm of requests is
// acted on once, since each switch may wait for the display to answer.
static int FullscreenRequests;

// Without a window manager to ask, the window is moved and sized over the whole screen itself
// (nothing else would take the request, and SDL would draw as if it had been granted).
static void ToggleFullscreen() {
    if (Uncovered.w > 0) {
        SDL_SetWindowSize(Window, Uncovered.w, Uncovered.h);
        SDL_SetWindowPosition(Window, Uncovered.x, Uncovered.y);
        Uncovered.w = 0;
        return;
    }
    const bool full = SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full || WindowManagerTakesFullscreen(Window)) {
        SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Window), &screen) != 0)
        return;
    SDL_GetWindowPosition(Window, &Uncovered.x, &Uncovered.y);
    SDL_GetWindowSize(Window, &Uncovered.w, &Uncovered.h);
    SDL_SetWindowPosition(Window, screen.x, screen.y);
    SDL_SetWindowSize(Window, screen.w, screen.h);
}

void PumpWindowEvents() {
    if (!Window)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: KeyboardWindowClosed(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    KeyboardWindowClosed();
                else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    SyncToDisplay();
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool alt = event.key.keysym.mod & KMOD_ALT;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                    if (!event.key.repeat)
                        FullscreenRequests ^= 1;
                    break;
                }
                KeyboardTakeEvent(event);
                break;
            }
            case SDL_TEXTINPUT: KeyboardTakeEvent(event); break;
            default: break;
        }
    }
    if (FullscreenRequests) {
        FullscreenRequests = 0;
        ToggleFullscreen();
    }
}
