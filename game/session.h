// One player's session of the practice game over a byte stream: bytes in from the player (or the
// helper), bytes out to send back. No I/O here; the transports in serve.h move the bytes.
// The session echoes what is typed, as a BBS does. At the command prompt a letter or "?" is a
// command at once (no Enter), digits and Enter warp to a sector, Enter alone shows the sector
// again. Enter is CR, LF, or CR LF (one Enter). "C" opens the computer and "D" the deployment
// menu; while one of those menus is open it takes the keys (session_menus.cpp). While a command
// asks a question (dialog.h), the keys answer it. Moves, routes, planets, scans, disruptors and
// fights are the Play's (play.h).
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dialog.h"
#include "game/pager.h"
#include "game/play.h"
#include "game/screen_fighters.h"
#include "game/screen_prompt.h"
#include "game/ship.h"
#include "game/universe.h"

namespace game {

struct SessionOptions {
  int start_sector = 1;
  int turns = 300;
  long energy = 5000;
  int time_left = 60;   // minutes, as the prompt shows them
  int page_lines = 20;  // lines per page before "<More>"; 0 never pauses
  int eprobes = 10;     // exploration probes carried
  Ship ship;
  WorldOptions world;       // dangers placed by hand
  std::string save_file;    // where the transports keep the game between runs; empty: not kept
  bool day_energy = false;  // energy is the day's allowance even after a saved game (--energy)
};

class GameSession {
 public:
  GameSession(const Universe& u, const SessionOptions& options = {});
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  std::string Start();
  std::string Input(const char* data, size_t n);
  std::string Input(const std::string& s) { return Input(s.data(), s.size()); }
  bool Ended() const { return mode_ == Mode::kEnded; }
  // The saved game (save.h), and loading one before Start(): false, with nothing changed, when
  // the text is not a whole saved game of this universe.
  std::string SavedText() const;
  bool Restore(const std::string& text);

  int CurrentSector() const { return sector_; }
  int Turns() const { return status_.turns; }
  long Energy() const { return status_.energy; }
  Play& PlayNow() { return *play_; }
  const Ship& ShipState() const { return ship_; }
  int Probes() const { return probes_; }
  const std::map<int, Deployment>& DeployedFighters() const { return deployed_; }
  const std::set<int>& AvoidedSectors() const { return avoided_; }
  // What the port of sector s has to sell or will buy now: the universe's amount until trades
  // change it.
  uint16_t PortStock(int s, int product) const;

 private:
  enum class Mode { kCommand, kNumber, kEnded, kComputer, kInterrogation, kDeploy, kTarget };
  struct Command {
    char key;
    const char* help;
    void (GameSession::*run)();
  };
  static const Command kCommands[];

  void Key(unsigned char c);
  void CommandKey(unsigned char c);
  void NumberKey(unsigned char c);
  void Emit(const std::string& text) { pager_.Write(text, &out_); }
  // A prompt, menu or question: the pager never splits it.
  void Ask(const std::string& text) { pager_.WriteWhole(text, &out_); }
  void Prompt() { Ask(CommandPrompt(status_)); }
  void WarpTo(int to);

  // The menus of session_menus.cpp.
  void MenuKey(unsigned char c);
  void ComputerKey(char key);
  void InterrogationKey(char key);
  void DeployKey(char key);
  void TargetKey(unsigned char c);
  std::string ClockText() const;

  bool RestoreEntry(const std::string& key, const std::string& values, bool commit);

  void CmdDisplay();
  void CmdHelp();
  void CmdQuit();
  void CmdAttack() { play_->CmdAttack(); }
  void CmdLand() { play_->CmdLand(); }
  void CmdScan() { play_->CmdScan(); }
  void CmdComputer();
  void CmdDeploy();
  void CmdInfo();  // cmd_info.cpp
  void CmdStatus();
  void CmdFighters();  // cmd_fighters.cpp
  void CmdAvoided();   // cmd_avoided.cpp
  void CmdPort();      // cmd_port.cpp

  void DeployFighters();
  void AskPortMenu(const Port& port);
  void Rob();
  void Trade(const Port& port);
  void SellStep(const Port& port);
  void AfterSell(const Port& port);
  void BuyStep(const Port& port, int from);
  void EndTrade();
  uint16_t* Stock(int s);

  const Universe& u_;
  const long energy_allowance_;  // what a saved game's energy gives way to, or -1
  Pager pager_;
  ShipStatus status_;
  int sector_;
  Mode mode_ = Mode::kCommand;
  std::string number_;       // digits typed so far
  std::vector<bool> known_;  // sectors whose warps the player has seen (visited or probed)
  int probes_;
  bool after_cr_ = false;
  std::string out_;  // output of the call in progress
  Dialog dialog_;
  Ship ship_;
  std::map<int, Deployment> deployed_;
  std::set<int> avoided_;
  std::map<int, std::array<uint16_t, kProducts>> stock_;  // ports traded with
  std::unique_ptr<Play> play_;  // routes, planets, scans, disruptors, fights
};

}  // namespace game
