// Maps as pictures: the window map or the full-screen map drawn on the framebuffer alone, with
// no window, no line and no loop, and page 0 written as a palette PNG. The window map is drawn
// where the GUI has it, in the GUI's colours; the full-screen map in the default colours its
// graphics mode starts with.
#include "db/settings.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "platform/graphics.h"

bool MapPicture(int Sector, int Full, const std::string& path, std::string* error) {
  if (!GraphicsOn && !GraphicsInit()) {
    if (error) *error = "the graphics library could not start (its font files are missing?)";
    return false;
  }
  setgraphmode(GraphMode);
  if (Full) {
    WinModeOn = 0;
    MapFullScreenGeometry();
  } else {
    SetGuiPalette();
    WinModeOn = 1;
    MapWindowGeometry();
  }
  MapShow(Sector, 0);
  return GraphicsSavePng(0, path, error);
}
