// Writer of the info screen.
#include "game/screen_info.h"

#include "game/ansi.h"

namespace game {

// Lays out the ship, its status and the current sector as one screen of labelled rows. InfoScreen
// makes each value into text and passes it through Row, with helpers for the holds and the
// devices. The hold words are looked up by the ship's cargo number, so their order has to follow
// those numbers.
const char* const kHoldWords[kProducts + 1] = {"Min", "Frm", "Ind", "Arm", "Spc", "Oth", "Col"};

std::string Grouped(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: in 12345 that is at i =
    // 2, giving 12,345. The test i > 0 keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

namespace {

std::string Row(const char* label, const std::string& value) {
  std::string name = label;
  // Pads the label so the colons line up; "Exploration Probes" fills the 18 characters exactly,
  // and a longer label would be cut.
  name.resize(18, ' ');
  return std::string(kLabel) + name + ":" + kText + " " + value + "\r\n";
}

std::string HoldsText(const Ship& s) {
  std::string out = std::to_string(s.holds) + " -";
  if (s.cargo != kNoCargo && s.cargo_amount > 0)
    out += std::string(" ") + kHoldWords[s.cargo] + "=" + std::to_string(s.cargo_amount);
  return out + " Empty:" + std::to_string(s.EmptyHolds());
}

std::string DevicesText(const Ship& s) {
  std::string out;
  for (const std::string& d : s.devices) out += (out.empty() ? "" : ", ") + d;
  return (out.empty() ? std::string("None") : out) + " ***";
}

}  // namespace

std::string InfoScreen(const Ship& s, const ShipStatus& status, int sector, int eprobes) {
  std::string out = std::string("\r\n") + kTitle + "Player Info\r\n";
  out += Row("Rank", Grouped(s.experience) + " points, " + s.rank);
  out += Row("Disposition", std::to_string(s.disposition));
  out += Row("Ship Class", s.ship_class);
  out += Row("Hyper Space Drive", s.hyper_drive ? "Yes" : "No");
  out += Row("Current Sector", std::to_string(sector));
  out += Row("Turns Remaining", std::to_string(status.turns));
  out += Row("Energy Units", std::to_string(status.energy));
  out += Row("Total Holds", HoldsText(s));
  out += Row("Fighters", Grouped(s.fighters));
  out += Row("Mines / Disruptors", std::to_string(s.mines) + " / " + std::to_string(s.disruptors));
  out += Row("Shields", std::to_string(s.shields));
  out += Row("Scanner Class", std::to_string(s.scanner));
  out += Row("Exploration Probes", std::to_string(eprobes));
  out += Row("Credits", Grouped(s.credits));
  out += Row("Devices", DevicesText(s));
  return out + "\r\n" + kPrompt + "Press Key" + kNormal;
}

}  // namespace game
