// A GUI button: its rectangle, face and label colours, its label and the function a click
// on it calls with the button itself. Drawn only by ShowOn / ShowOff, which also record the
// state; the constructor draws nothing and leaves Bon unset until the first of them.
#pragma once

struct BUTTON {
  BUTTON(int left, int top, int width, int height, void (*function)(BUTTON*),
         unsigned char buttoncolor, unsigned char textcolor, const char* text);
  void ShowOff();
  void ShowOn();
  // 0 outside (edges count as inside), 1 up to the middle column, 2 right of it.
  int CursorIn(int CursorX, int CursorY) const;

  int Width, Height;
  int Left, Top, Right, Bottom;
  int ButtonColor;
  int TextColor;  // of the label while off; yellow stays yellow, others take their bright variant
  int Bon = 0;
  char Text[20];  // at most 19 characters; a longer label is cut
  void (*Function)(BUTTON*);

 private:
  void Label(int color) const;
};
