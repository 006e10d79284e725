// Runs the host program on the X server it is given and watches its window as a
// player would: once the window shows, waits a few seconds, keeps a screenshot,
// checks the window is not blank, then closes it as a window manager does
// (WM_DELETE_WINDOW). Exit 0 when the window showed a picture and the host then
// exited 0 by itself; 1 otherwise.
// Usage: host_window_probe SHOT.png SECONDS HOST_PROGRAM ARGS...
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

// Drives one host process from fork to exit. The main function polls the window tree until a
// visible window with this title appears, saves and counts its pixels, sends the close request and
// then collects the exit status. The picture has to be taken before the request, as the window may
// be gone right after it. A missing window or a host that will not exit ends the run at once and
// kills the child, while a blank picture and a bad exit status are both reported before the run
// fails.
constexpr const char* kTitle = "Brevlin";
// Fewer colours than this is a blank or a cleared window, not the title screen.
constexpr size_t kColoursOfAPicture = 64;

// Searches depth first and returns 0 when nothing matches. It has to look below the top level
// because a window manager may wrap the program's window in a frame of its own.
Window findWindow(Display* display, Window under) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        // The title alone is not enough: a window has a name before it is mapped. IsViewable also
        // requires all its ancestors to be mapped, so a match is really on show.
        if (XFetchName(display, children[i], &name) && name && std::strcmp(name, kTitle) == 0 &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = children[i];
        }
        // Xlib allocates the name, so it is freed for every child, matching or not.
        if (name) XFree(name);
        if (!found) found = findWindow(display, children[i]);
    }
    if (children) XFree(children);
    return found;
}

// Saves the window's pixels and returns how many colours they hold.
size_t keepShot(Display* display, Window window, const char* path) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // Zero colours is below the threshold in main, so a failed capture is reported as a blank
    // window.
    if (!image) return 0;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, attributes.width, attributes.height, 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    std::set<unsigned long> colours;
    for (int y = 0; y < attributes.height; ++y) {
        // Rows are stepped by the surface's pitch, which may be larger than width × 4.
        auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<ptrdiff_t>(y) * shot->pitch;
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            colours.insert(pixel);
            Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;
            // The shifts fit pixels with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
            // 7: 0x336699 gives 0x33, 0x66 and 0x99. Alpha is set to 255 because the saved picture
            // should be opaque.
            p[0] = static_cast<Uint8>((pixel & image->red_mask) >> 16);
            p[1] = static_cast<Uint8>((pixel & image->green_mask) >> 8);
            p[2] = static_cast<Uint8>(pixel & image->blue_mask);
            p[3] = 255;
        }
    }
    XDestroyImage(image);
    // A failed save is only reported; the colour count is still valid and the run goes on.
    if (IMG_SavePNG(shot, path) != 0) std::fprintf(stderr, "cannot write %s\n", path);
    SDL_FreeSurface(shot);
    return colours.size();
}

// The message goes to the window's own client, which decides how to shut down; nothing is
// destroyed from here. That is what lets the exit status say something about the host's own
// closing path.
void askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Xlib buffers requests, and main makes no further X call while it waits for the exit, so
    // without the flush the message could sit unsent until the time ran out.
    XFlush(display);
}

// The host's exit status, or -1 when it has not exited within `seconds`.
int waitForExit(pid_t child, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes this a poll: it returns 0 while the child still runs. Once it returns the
        // child's id the process is reaped and its status cannot be collected again.
        if (waitpid(child, &status, WNOHANG) == child) {
            // A signal is reported the way a shell does, so SIGKILL, number 9, gives 137. No
            // result can be -1, which stays free to mean still running.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SHOT.png SECONDS HOST_PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const char* shotPath = argv[1];
    // Text that is not a number becomes 0, which takes the screenshot as soon as the window is
    // found.
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The host gets the rest of the arguments with its own path as argv[0]. The list needs no
        // copy, since argv already ends with a null pointer.
        execv(argv[3], argv + 3);
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the output buffers copied from the parent.
        _exit(127);
    }
    Window window = 0;
    for (int tries = 0; tries < 600 && !window; ++tries) {
        window = findWindow(display, DefaultRootWindow(display));
        if (!window) {
            // The wait doubles as the pause between tries: 600 tries of 0.05 s make about 30 s. A
            // host that exits early ends the search at once.
            if (waitForExit(child, 0.05) != -1) break;
        }
    }
    if (!window) {
        std::fprintf(stderr, "no \"%s\" window shown within 30 s\n", kTitle);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const size_t colours = keepShot(display, window, shotPath);
    askToClose(display, window);
    const int status = waitForExit(child, 15.0);
    XCloseDisplay(display);
    if (status == -1) {
        std::fprintf(stderr, "the host did not exit within 15 s of its window closing\n");
        kill(child, SIGKILL);
        // This wait blocks, but not for long after SIGKILL, and it collects the child so that no
        // zombie is left.
        waitpid(child, nullptr, 0);
        return 1;
    }
    bool ok = true;
    // Both checks run even if the first fails, so one run can report a blank window and a bad exit
    // together.
    if (colours < kColoursOfAPicture) {
        std::fprintf(stderr, "the window is blank: %zu colours in %s\n", colours, shotPath);
        ok = false;
    }
    if (status != 0) {
        std::fprintf(stderr, "the host exited with %d after its window closed\n", status);
        ok = false;
    }
    if (ok) std::printf("window: %zu colours in %s; the host exited 0\n", colours, shotPath);
    return ok ? 0 : 1;
}
