// A gauge: a sunken black frame with a light red bar filled to a percentage.
#pragma once

struct GAUGE {
  GAUGE(int left, int top, int width, int height, unsigned char color);
  // Percent is held to 0..100: a value above the ship's maximum shows a full bar and never
  // draws past the frame.
  void Show(int Percent) const;

  int Width, Height;
  int Left, Top, Right, Bottom;
  int Color;  // kept, but the bar is always light red

 private:
  void Draw(int top, int bottom, int Percent) const;
};
