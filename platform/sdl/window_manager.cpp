// Whether a window manager is there to make the window full screen. On X the full screen is a
// request to the window manager; with none (a bare X server, a kiosk session) nobody acts on it,
// while SDL takes the window to be as large as the screen from then on and draws accordingly.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/window.h"

namespace {

// The one window named by `property` (of type WINDOW) on `window`, or None.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return found;
}

// Whether the root window's _NET_SUPPORTED list names `wanted`.
bool Supported(Display* display, Window root, Atom wanted) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool found = false;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    if (data)
        XFree(data);
    return found;
}

}  // namespace

bool WindowManagerTakesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;  // Wayland's compositor always does
    Display* display = info.info.x11.display;
    const Window root = DefaultRootWindow(display);
    // A running manager names a window of its own on the root and on that window itself; the
    // root's alone may be left over from one that has gone.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window own = WindowProperty(display, root, check);
    if (own == None || WindowProperty(display, own, check) != own)
        return false;
    return Supported(display, root, XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}
