// Stand-ins for the GUI functions and button handlers not built yet: they do nothing.
#include "gui/handlers.h"
#include "gui/panels.h"

void SoundSelected() {}

void MapButton(BUTTON*) {}
void ExtendButton(BUTTON*) {}
void SectorButton(BUTTON*) {}
void LevelButton(BUTTON*) {}
void ScaleButton(BUTTON*) {}
void NumbersButton(BUTTON*) {}
