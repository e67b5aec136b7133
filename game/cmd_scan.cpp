// The scanner (S), on every ship; what it can do depends on the scanner class: a density scan of
// the neighbouring sectors, one line each with its warp count and what it holds, least dangerous
// first (Outpost, Planet, Vessel for an enemy ship or enemy fighters, Anomaly for mines); and an
// MRI scan, which shows the display of every neighbour and then the ship's own sector again.
#include "game/play.h"
#include "game/screen_sector.h"

namespace game {
namespace {

constexpr long kDensityEnergy = 10;
constexpr long kMriEnergy = 50;

std::string N(long n) {
  return std::to_string(n);
}

}  // namespace

void Play::CmdScan() {
  if (status_->turns <= 0) {
    emit_("\r\nYou don't have any turns left.\r\n");
    Prompt();
  } else if (status_->energy < kDensityEnergy) {
    emit_("\r\nInsufficient Energy to run the scanner.\r\n");
    Prompt();
  } else {
    emit_("\r\n<D>ensity scan, <M>RI scan, <Q>uit  Selection ? ");
    dialog_->AskKey([this](char key) {
      if (key == 'D')
        DensityScan();
      else if (key == 'M')
        MriScan();
      else
        Prompt();
    });
  }
}

void Play::DensityScan() {
  if (ship_->scanner < 1) {
    emit_("\r\nYou Don't Have a density scanner.\r\n");
    Prompt();
    return;
  }
  status_->energy -= kDensityEnergy;
  std::string text =
      "\r\nRelative density scan.  Detections: " + N(kDensityEnergy) + " units of energy used.\r\n";
  for (int i = 0; i < u_.WarpCount(*sector_); ++i) {
    int s = u_.Warp(*sector_, i);
    text += "Sector: " + N(s) + "   Warps: " + N(u_.WarpCount(s)) + " ";
    if (u_.PortAt(s)) text += "  Outpost";
    if (!u_.Planets(s).empty()) text += "  Planet";
    if (world_.ShipIn(s) || world_.EnemyFightersIn(s) > 0) text += "  Vessel";
    if (world_.MinesIn(s) > 0) text += "  Anomaly";
    text += "\r\n";
  }
  emit_(text);
  Prompt();
}

void Play::MriScan() {
  if (ship_->scanner < 4) {
    emit_("\r\nYou Don't Have an MRI scanner.\r\n");
  } else if (status_->energy < kMriEnergy) {
    emit_("\r\nInsufficient Energy for an MRI scan.\r\n");
  } else {
    status_->energy -= kMriEnergy;
    emit_("\r\nMRI scan of the neighbourhood:\r\n");
    for (int i = 0; i < u_.WarpCount(*sector_); ++i) emit_(SectorScreen(u_, u_.Warp(*sector_, i)));
    emit_(SectorScreen(u_, *sector_));
  }
  Prompt();
}

}  // namespace game
