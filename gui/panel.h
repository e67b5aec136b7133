// A panel: a raised grey plate (type 1) or a sunken black well (any other type) behind a
// group of widgets.
#pragma once

struct PANEL {
  PANEL(int left, int top, int width, int height, int type);
  void Show() const;

  int Width, Height;
  int Left, Top, Right, Bottom;
  int Type;
  int Color;  // the raised plate's face, always light grey
};
