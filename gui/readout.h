// A readout: a label at the left screen edge and a sunken value box anchored at its right
// edge, the value right-aligned in it. Sized in characters of the 8x8 font.
#pragma once

struct READOUT {
  // width in characters: Width = 8 x width + adjust + 3 pixels, ending at `right`. The colours
  // passed are not used: labels are light green, values light red.
  READOUT(int right, int top, int width, int height, const char* text, int adjust,
          unsigned char textcolor, unsigned char valuecolor);
  void Show(const char* Value) const;

  int Width, Height;
  int Left, Top, Right, Bottom;
  int TextColor, ValueColor;
  char Text[10];  // at most 9 characters; a longer label is cut

 private:
  void Frame(int top, int bottom, const char* Value) const;
};
