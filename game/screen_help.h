// The help screen: one line per command of the session's command table.
#pragma once

#include <string>
#include <vector>

namespace game {

struct HelpRow {
  std::string keys;
  std::string text;
};

std::string HelpScreen(const std::vector<HelpRow>& rows);

}  // namespace game
