// Asks an X window to close, as a window manager does when its close button is pressed: a
// WM_DELETE_WINDOW message. Xvfb has no window manager to send it, and xdotool only kills.
// Usage: close-window WINDOW-ID
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || argc != 2)
        return 1;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = strtoul(argv[1], nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
