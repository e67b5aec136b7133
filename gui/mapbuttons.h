// The map's buttons as the panels' tables name them. The map is a layer above the GUI: it
// hands its handlers over at start-up, and until then (or in a program without the map) a click
// on one does nothing.
#pragma once

struct BUTTON;

struct MapButtonHandlers {
  void (*Map)(BUTTON*), (*Extend)(BUTTON*), (*Sector)(BUTTON*), (*Level)(BUTTON*),
      (*Scale)(BUTTON*), (*Numbers)(BUTTON*);
};
extern MapButtonHandlers GuiMapButtons;
