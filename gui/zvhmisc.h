// Action boxes: a grid of equal labelled boxes that the full-screen map offers its settings in,
// and the short click every mouse action of the GUI plays.
//
// Box k lies in column k % NumberAcross and row k / NumberAcross. Right and Bottom are limited
// to the screen, but a click counts up to the grid's unlimited extent.
#pragma once
#include <cstdint>

struct BOX {
  BOX(int NumberBoxesAcross, int NumberBoxesDown, int BoxWidth, int BoxHeight, int StartLeft,
      int StartTop, int BoxColor);
  ~BOX();
  BOX(const BOX&) = delete;
  BOX& operator=(const BOX&) = delete;
  int MidX(int Box) const;
  int MidY(int Box) const;
  int CursorIn(int CursorX, int CursorY, int Acknowledge) const;  // the box, or -1
  void Draw(int Box, int DrawColor) const;

  int16_t NumberAcross, NumberDown, Number;
  int16_t Width, Height, Minimum;
  int16_t Left, Top, Right, Bottom;
  int16_t Color;
};

extern int16_t SoundOn, BoxSoundFreq, SelectedSound, SoundDelay, ActionTextColor, ActionBoxColor;

void SoundSelected();
