// The display in a window: a VGA's mode 13h frame and DAC shown at the 4:3 shape of a VGA
// monitor, every frame paced to the 70 a second of mode 13h.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/host/vga.h"
#include "platform/platform.h"
#include "platform/sdl/window.h"

namespace {

constexpr int FrameWidth = 320;
constexpr int FrameHeight = 200;
// The shown picture's shape: 320 x 240, each pixel 1.2 times as tall as wide, as on a monitor.
constexpr int ShapeWidth = 4;
constexpr int ShapeHeight = 3;
constexpr double FramesPerSecond = 70.0;

// The frame converted to RGBA, once per shown frame.
uint32_t Pixels[FrameWidth * FrameHeight];
SDL_Window* Window;
SDL_Renderer* Renderer;
// The frame at 320 x 200, and the same frame enlarged by whole factors with sharp pixels; the
// enlarged one is then smoothed once to the window's size, so that no row or column of blocks
// is thicker than another.
SDL_Texture* FrameTexture;
SDL_Texture* EnlargedTexture;
int EnlargedX, EnlargedY;
// When the next frame is due, in performance-counter ticks.
Uint64 NextFrameDue;

[[noreturn]] void NoWindow(const char* cause) {
    fprintf(stderr, "lumivane: cannot open a window: %s\n", cause);
    exit(1);
}

// The display named in the environment does not answer.
[[noreturn]] void NoWindowAt(const char* cause) {
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    fprintf(stderr, "lumivane: cannot open a window: %s (DISPLAY %s%s%s)\n", cause,
            x11 ? x11 : "not set", wayland ? ", WAYLAND_DISPLAY " : "", wayland ? wayland : "");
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

// The output area of the picture: as large as fits at 4:3, centred, black bars around it.
SDL_Rect PictureArea(int outputWidth, int outputHeight) {
    SDL_Rect area;
    if (outputWidth * ShapeHeight > outputHeight * ShapeWidth) {
        area.h = outputHeight;
        area.w = outputHeight * ShapeWidth / ShapeHeight;
    } else {
        area.w = outputWidth;
        area.h = outputWidth * ShapeHeight / ShapeWidth;
    }
    area.x = (outputWidth - area.w) / 2;
    area.y = (outputHeight - area.h) / 2;
    return area;
}

// Makes the enlarged texture the smallest whole multiple of the frame at least as large as the
// area, so the smoothing step only ever shrinks it a little.
void FitEnlarged(const SDL_Rect& area) {
    const int fx = (area.w + FrameWidth - 1) / FrameWidth;
    const int fy = (area.h + FrameHeight - 1) / FrameHeight;
    if (EnlargedTexture && fx == EnlargedX && fy == EnlargedY)
        return;
    if (EnlargedTexture)
        SDL_DestroyTexture(EnlargedTexture);
    EnlargedX = fx < 1 ? 1 : fx;
    EnlargedY = fy < 1 ? 1 : fy;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    EnlargedTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGBA8888,
                                        SDL_TEXTUREACCESS_TARGET, FrameWidth * EnlargedX,
                                        FrameHeight * EnlargedY);
    SDL_SetTextureScaleMode(EnlargedTexture, SDL_ScaleModeLinear);
}

void Present() {
    int outputWidth, outputHeight;
    SDL_GetRendererOutputSize(Renderer, &outputWidth, &outputHeight);
    const SDL_Rect area = PictureArea(outputWidth, outputHeight);
    FitEnlarged(area);
    SDL_UpdateTexture(FrameTexture, nullptr, Pixels, FrameWidth * 4);
    SDL_SetRenderTarget(Renderer, EnlargedTexture);
    SDL_RenderCopy(Renderer, FrameTexture, nullptr, nullptr);
    SDL_SetRenderTarget(Renderer, nullptr);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, EnlargedTexture, nullptr, &area);
    SDL_RenderPresent(Renderer);
}

// Waits for the frame's seventieth of a second. A frame that comes late is shown at once, and
// the pace starts afresh from it rather than hurrying to catch up.
void WaitForFrameDue() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = static_cast<Uint64>(frequency / FramesPerSecond);
    Uint64 now = SDL_GetPerformanceCounter();
    if (NextFrameDue == 0 || now > NextFrameDue + period)
        NextFrameDue = now;
    while (now < NextFrameDue) {
        const Uint64 left = (NextFrameDue - now) * 1000 / frequency;
        if (left > 1)
            SDL_Delay(static_cast<Uint32>(left - 1));
        now = SDL_GetPerformanceCounter();
    }
    NextFrameDue += period;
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
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        NoWindowAt(SDL_GetError());
    int width, height;
    DefaultWindowSize(width, height);
    Window = SDL_CreateWindow("Lumivane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Window)
        NoWindow(SDL_GetError());
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!Renderer)
        NoWindow(SDL_GetError());
    FrameTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGBA8888,
                                     SDL_TEXTUREACCESS_STREAMING, FrameWidth, FrameHeight);
    if (!FrameTexture)
        NoWindow(SDL_GetError());
    SDL_SetTextureScaleMode(FrameTexture, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(Window, FrameWidth, FrameHeight * 6 / 5);
    ResetVga();
    ConvertToRgba(VideoSegment, Dac, Pixels);
    Present();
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
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ShowFrame() {
    ConvertToRgba(VideoSegment, Dac, Pixels);
    WaitForFrameDue();
    PumpWindowEvents();
    Present();
}

static void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PumpWindowEvents() {
    if (!Window)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: KeyboardTypeEsc(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    KeyboardTypeEsc();
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool alt = event.key.keysym.mod & KMOD_ALT;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                    if (!event.key.repeat)
                        ToggleFullscreen();
                    break;
                }
                KeyboardTakeEvent(event);
                break;
            }
            case SDL_TEXTINPUT: KeyboardTakeEvent(event); break;
            default: break;
        }
    }
}
