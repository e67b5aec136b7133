// Writer of the sector display. Colours change only before a label or a value, never between a
// number and the blank or line end that closes it.
#include "game/screen_sector.h"

#include "game/ansi.h"

namespace game {
namespace {

// Builds the sector display from the universe alone. SectorScreen joins the place, the outpost,
// the planets and the warps in that order; a sector without a port or planets just lacks those
// lines. Here kLandmarks is the answer for a sector with no landmark, so it is tested before the
// value is used as an index into the names.
std::string Where(const Universe& u, int sector) {
  Landmark l = u.LandmarkAt(sector);
  if (l == kLandmarks) return "uncharted space";
  if (l == kStarbase) return "Starbase space";
  return std::string("the ") + kLandmarkNames[l] + " system";
}

std::string SectorLine(const Universe& u, int sector) {
  return std::string(kLabel) + "Sector   : " + kNumber + std::to_string(sector) + " " + kText +
         "in " + Where(u, sector) + ".\r\n";
}

std::string OutpostLine(const Port& port) {
  return std::string(kLabel) + "Outposts : " + kName + port.name + kClass + ", class (" +
         std::to_string(port.klass) + ")\r\n";
}

std::string PlanetLines(const std::vector<Planet>& planets) {
  std::string out;
  for (size_t i = 0; i < planets.size(); ++i) {
    // Only the first planet gets the label; the others are indented by its 11 characters so that
    // the names line up.
    out += i == 0 ? std::string(kLabel) + "Planets  : " : std::string("           ");
    out += std::string(kName) + planets[i].name + kClass + ", class (" + planets[i].klass + ")\r\n";
  }
  return out;
}

std::string WarpLine(const Universe& u, int sector) {
  std::string out = std::string(kLabel) + "Warps lead to Sector(s) :";
  for (int i = 0; i < u.WarpCount(sector); ++i)
    out += std::string(" ") + kText + "- " + kNumber + std::to_string(u.Warp(sector, i));
  // The closing kNormal ends the colours for the whole screen, as this line comes last.
  return out + "\r\n" + kNormal;
}

}  // namespace

std::string SectorScreen(const Universe& u, int sector) {
  std::string out = "\r\n" + SectorLine(u, sector);
  if (const Port* port = u.PortAt(sector)) out += OutpostLine(*port);
  out += PlanetLines(u.Planets(sector));
  return out + WarpLine(u, sector);
}

}  // namespace game
