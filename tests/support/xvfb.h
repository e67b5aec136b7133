// A private X server for the graphics tests: Xvfb on a display it picks itself (-displayfd), so
// parallel runs never collide, and the close request a window manager would send.
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class Xvfb {
 public:
  Xvfb() = default;
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  ~Xvfb();
  bool Start();  // false when the server did not come up within ten seconds
  void Stop();   // the server killed, as a crash or a logout ends it
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Xvfb and xdotool are both there (the tests skip otherwise).
bool XvfbInstalled();

// What a window manager's close button sends: WM_DELETE_WINDOW, through Xlib loaded at run time.
bool XvfbRequestClose(const std::string& display, unsigned long window);

// What the window shows on the server: its pixels as 0xRRGGBB, rows in order.
struct XvfbImage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};
bool XvfbCapture(const std::string& display, unsigned long window, XvfbImage* out);
