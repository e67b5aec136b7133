// The map's buttons: each click goes on to the handler the map installed.
#include "gui/mapbuttons.h"

#include "gui/handlers.h"

MapButtonHandlers GuiMapButtons;

namespace {
void Forward(void (*handler)(BUTTON*), BUTTON* b) {
  if (handler) handler(b);
}
}  // namespace

void MapButton(BUTTON* b) {
  Forward(GuiMapButtons.Map, b);
}
void ExtendButton(BUTTON* b) {
  Forward(GuiMapButtons.Extend, b);
}
void SectorButton(BUTTON* b) {
  Forward(GuiMapButtons.Sector, b);
}
void LevelButton(BUTTON* b) {
  Forward(GuiMapButtons.Level, b);
}
void ScaleButton(BUTTON* b) {
  Forward(GuiMapButtons.Scale, b);
}
void NumbersButton(BUTTON* b) {
  Forward(GuiMapButtons.Numbers, b);
}
