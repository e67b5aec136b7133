// The graphics tests' X server and close request.
#include "support/xvfb.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
// Last: Xlib's macros (None, Bool) must not reach the headers above.
#include <X11/Xlib.h>

// Runs a private X server for a test, and can ask a window on it to close or read back its pixels.
// Start must succeed first, since it learns the display name the other two functions connect to;
// the destructor ends the server. Those two open a connection of their own for each call and look
// up Xlib's functions at run time, using only types and constants from its header.
bool XvfbInstalled() {
  return access("/usr/bin/Xvfb", X_OK) == 0 && access("/usr/bin/xdotool", X_OK) == 0;
}

bool Xvfb::Start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    // The write end stays open across execl, so the server can be told its number.
    const std::string fd = std::to_string(fds[1]);
    // -noreset: a server without clients resets, and a window reopened then can fail to connect.
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
          "-screen", "0", "1280x1024x24", static_cast<char*>(nullptr));
    // Reached only when execl fails. The pipe then closes with nothing written, and Start returns
    // false.
    _exit(127);
  }
  // The parent must drop its write end, or a server that dies early would never show as end of
  // file and the read would wait for the timeout.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  // Bounded: the server writes its display number once it accepts connections.
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return false;
  display_ = ":" + number;
  return true;
}

void Xvfb::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

Xvfb::~Xvfb() {
  // A failed fork leaves -1 here, and kill with -1 would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Collects the ended server, so no zombie stays behind.
    waitpid(pid_, nullptr, 0);
  }
}

bool XvfbRequestClose(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return false;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
  auto send =
      reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
  auto close_display = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
  ::Display* d = open ? open(display.c_str()) : nullptr;
  // Null when the library lacks the function as well as when the display cannot be reached.
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib read the data as longs, hence the l array.
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, which decides
  // itself how to close.
  send(d, window, False, NoEventMask, &e);
  flush(d);
  close_display(d);
  return true;
}

bool XvfbCapture(const std::string& display, unsigned long window, XvfbImage* out) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return false;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto attributes = reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(
      dlsym(x11, "XGetWindowAttributes"));
  auto get = reinterpret_cast<XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned,
                                          unsigned long, int)>(dlsym(x11, "XGetImage"));
  auto close_display = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
  ::Display* d = open ? open(display.c_str()) : nullptr;
  if (!d) return false;
  XWindowAttributes a{};
  XImage* image = nullptr;
  if (attributes(d, window, &a))
    image = get(d, window, 0, 0, unsigned(a.width), unsigned(a.height), ~0UL, ZPixmap);
  // Only 32-bit pixels with red, green and blue in this order are accepted; with another layout,
  // or no image, the result is false.
  bool ok = image && image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
            image->green_mask == 0xff00 && image->blue_mask == 0xff;
  if (ok) {
    out->width = image->width;
    out->height = image->height;
    out->rgb.resize(size_t(image->width) * image->height);
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x) {
        // Rows are bytes_per_line apart, which can be more than width * 4. The mask drops the
        // unused top byte: 0xff336699 becomes 0x336699.
        uint32_t v;
        memcpy(&v, image->data + size_t(y) * image->bytes_per_line + 4 * size_t(x), 4);
        out->rgb[size_t(y) * image->width + x] = v & 0xffffff;
      }
  }
  // Calls the image's own function pointer, so no further symbol has to be looked up.
  if (image) image->f.destroy_image(image);
  close_display(d);
  return ok;
}
