// Writer of the help screen.
#include "game/screen_help.h"

#include "game/ansi.h"

namespace game {

// Lists the commands under a title, with the keys padded or cut to 10 characters so that the texts
// line up.
std::string HelpScreen(const std::vector<HelpRow>& rows) {
  std::string out = std::string("\r\n") + kTitle + "Commands:\r\n";
  for (const HelpRow& row : rows) {
    std::string keys = row.keys;
    keys.resize(10, ' ');
    out += std::string("  ") + kName + keys + kText + row.text + "\r\n";
  }
  return out + kNormal;
}

}  // namespace game
