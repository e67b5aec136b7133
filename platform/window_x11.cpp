// The X display's end, survived: Xlib's default handlers end the process when the server goes
// (a killed X server, a dropped ssh -X, a logout) or when a request names a window destroyed from
// outside. Handlers installed on SDL's own connection turn both into flags the window reads after
// each SDL call. Xlib is reached where SDL loaded it, so nothing here links it.
//
// An I/O error is final for the connection, and for SDL's second connection to the same server
// too, whose exit cannot be refused; SDL's own clean-up would wait for the dead server's answers.
// So the handler gives the program its orderly end (saved, its last lines, exit code 0) instead of
// Xlib's exit(1). A window destroyed from outside only closes the window: the session goes on in
// text mode.
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window_internal.h"

// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {
volatile bool display_lost = false;
volatile bool window_destroyed = false;
void (*fatal_end)() = nullptr;

#if defined(SDL_VIDEO_DRIVER_X11)
using SetErrorFn = XErrorHandler (*)(XErrorHandler);
using SetIoErrorFn = XIOErrorHandler (*)(XIOErrorHandler);
using QueryExtensionFn = Bool (*)(Display*, const char*, int*, int*, int*);

Display* display = nullptr;
unsigned long xwindow = 0;
bool ending = false;

void* Xlib() {
  static void* lib = nullptr;
  if (!lib) lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  return lib;
}

int OnError(Display* d, XErrorEvent* e) {
  // A request naming our window after someone else destroyed it: the window is gone. Other
  // errors are SDL's to live with; none of them is worth the session.
  if (d == display && e->resourceid == xwindow &&
      (e->error_code == BadWindow || e->error_code == BadDrawable))
    window_destroyed = true;
  return 0;
}

int OnIoError(Display*) {
  display_lost = true;
  // Returning would let Xlib exit: end in order instead, touching the display no more.
  if (fatal_end && !ending) {
    ending = true;
    fatal_end();
  }
  return 0;
}
#endif
}  // namespace

void WindowX11Watch(SDL_Window* w) {
  display_lost = window_destroyed = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11 || !Xlib()) return;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  auto set_error = reinterpret_cast<SetErrorFn>(dlsym(Xlib(), "XSetErrorHandler"));
  auto set_io = reinterpret_cast<SetIoErrorFn>(dlsym(Xlib(), "XSetIOErrorHandler"));
  if (set_error) set_error(OnError);
  if (set_io) set_io(OnIoError);
#else
  (void)w;
#endif
}

void WindowX11Settle() {
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL's video shutdown puts Xlib's exiting handler back: errors for requests still on their
  // way (the destroy of a window someone else destroyed) must reach ours first.
  if (display && !display_lost && Xlib()) {
    using SyncFn = int (*)(Display*, Bool);
    if (auto sync = reinterpret_cast<SyncFn>(dlsym(Xlib(), "XSync"))) sync(display, False);
  }
  display = nullptr;
  xwindow = 0;
#endif
}

bool WindowX11Lost() {
  return display_lost;
}

bool WindowX11Destroyed() {
  return window_destroyed;
}

void WindowSetDisplayLostEnd(void (*end)()) {
  fatal_end = end;
}

bool WindowX11HasGpu(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11 || !Xlib()) return false;
  // Direct rendering needs the server on this machine: over ssh -X or TCP every frame of GL
  // would travel as indirect rendering.
  const char* name = DisplayString(info.info.x11.display);
  if (!name || !(name[0] == ':' || std::strncmp(name, "unix:", 5) == 0)) return false;
  auto query = reinterpret_cast<QueryExtensionFn>(dlsym(Xlib(), "XQueryExtension"));
  if (!query) return false;
  // A server without these (Xvfb, Xvnc) leaves GL to Mesa's software rasteriser.
  for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
    int op, event, error;
    if (query(info.info.x11.display, ext, &op, &event, &error)) return true;
  }
#else
  (void)w;
#endif
  return false;
}

std::string WindowX11Reason(const char* name) {
  // Only a local display's socket can be looked at without a connection of our own.
  if (!name || name[0] != ':') return "";
  const int number = std::atoi(name + 1);
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (bool abstract : {true, false}) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    size_t len = path.size();
    if (abstract) {
      a.sun_path[0] = 0;
      std::memcpy(a.sun_path + 1, path.data(), len);
      len += 1;
    } else {
      std::memcpy(a.sun_path, path.data(), len);
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "";
    const int r = connect(fd, reinterpret_cast<sockaddr*>(&a),
                          static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + len));
    close(fd);
    if (r == 0) return "the X server there refused the connection (XAUTHORITY?)";
  }
  return "no X server answers there";
}
