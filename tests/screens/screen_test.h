// Fixture of the screen-handler tests: game text in, then the database, the keys sent and the
// screen are looked at.
#pragma once

#include <cstring>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "platform/console.h"
#include "support/harness.h"
#include "support/scratch_dir.h"

class ScreenTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    ICmdSent = 1;  // past the session's first prompt unless a test says otherwise
  }
  void Show(const std::string& text) {
    Feed(text);
    RunLoop();
  }
  // A sector display as the game prints it; port_class < 0 for none, warps after "- ".
  static std::string Display(int sector, int port_class, const std::string& warps) {
    std::string out = "\r\nSector   : " + std::to_string(sector) + " in uncharted space.\r\n";
    if (port_class >= 0)
      out += "Outposts : Test Port, class (" + std::to_string(port_class) + ")\r\n";
    return out + "Warps lead to Sector(s) :" + warps + "\r\n";
  }
  static std::string PortType(int s) {
    return std::string(Sectors[s].PortType, strnlen(Sectors[s].PortType, 7));
  }
  static std::string Warps(int s) {
    std::string out;
    for (int k = 0; k < MaxWarps; k++) out += (k ? " " : "") + std::to_string(Sectora[s].WarpTo[k]);
    return out;
  }
  bool OnScreen(const std::string& text) {
    for (int y = 1; y <= ConsoleRows(); y++)
      if (Row(y).find(text) != std::string::npos) return true;
    return false;
  }
};
