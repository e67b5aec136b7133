// A fixture for the searches: a session on the test backends with a small universe built by
// hand, so that every answer can be checked by eye. Keys the player types during a search are
// queued before the command runs.
#pragma once
#include <initializer_list>
#include <string>

#include "game/session.h"
#include "support/harness.h"

class NavTest : public HelperTest {
 protected:
  void SetUp() override;

 public:
  // A fresh universe of n never-seen sectors.
  void Universe(int n);
  void Link(int a, int b);    // a two-way warp
  void OneWay(int a, int b);  // a warp from a to b only
  // Seen without a port, explored.
  void Explore(std::initializer_list<int> sectors);
  // A port of the type text, explored, with its stock of the first products.
  void Port(int s, const char* type, std::initializer_list<unsigned> stock = {});
  // Types the slash command and runs the main loop until it is idle.
  void Slash(const std::string& keys);
  // The practice game as the peer on the line: its start screen is queued, and every key the
  // helper sends gets the game's answer.
  void PlayAgainst(game::GameSession& g);
  // Some row of the screen holds the text.
  bool ScreenHas(const std::string& text);
  // The sector recorded for result column k on window line WinMin + r.
  int Click(int k, int r);
  // The sectors a result column records from its first line until the first empty one.
  std::string Column(int k);
};
