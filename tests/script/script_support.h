// Fixture of the player-script tests: a helper session in a scratch folder with its scripts/
// beside it, the practice game as the peer where a test starts it (support/game_peer.h), and
// the script run through the slash command as a player runs it.
#pragma once

#include <set>
#include <string>

#include "support/game_peer.h"
#include "support/scratch_dir.h"

class ScriptTest : public GameTest {
 protected:
  void SetUp() override;

  // scripts/NAME.lua with the text.
  void WriteScript(const std::string& name, const std::string& text);
  // "/L", the script's number in the list, Enter, then `keys` (answers to its questions, an
  // ESC for its wait).
  void RunScript(const std::string& name, const std::string& keys = "");
  // Writes and runs a script whose name is "test".
  void Run(const std::string& text, const std::string& keys = "");
  // The text screen, rows joined by newlines (a full row runs on into the next).
  std::string Screen();
  // The screen shows text, wherever the helper's output wrapped it (blanks and line ends
  // count as one blank on both sides).
  bool Shows(const std::string& text);
  // Every file and folder under the scratch folder, as relative paths.
  static std::set<std::string> Files();
  static std::string FileText(const std::string& path);

  ScratchDir dir;
};
