// One player's session of the practice game over a byte stream: bytes in from the player (or the
// helper), bytes out to send back. No I/O here; the transports in serve.h move the bytes.
// The session echoes what is typed, as a BBS does. At the command prompt a letter or "?" is a
// command at once (no Enter), digits and Enter warp to a sector, Enter alone shows the sector
// again. Enter is CR, LF, or CR LF (one Enter). A distant sector shows the route to it and its
// menu. "C" opens the computer and "D" the deployment menu; while one of those menus is open it
// takes the keys (session_menus.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/pager.h"
#include "game/screen_prompt.h"
#include "game/universe.h"

namespace game {

struct SessionOptions {
  int start_sector = 1;
  int turns = 300;
  long energy = 5000;
  int time_left = 60;   // minutes, as the prompt shows them
  int page_lines = 20;  // lines per page before "<More>"; 0 never pauses
  int eprobes = 10;     // exploration probes carried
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

  int CurrentSector() const { return sector_; }
  int Turns() const { return status_.turns; }

 private:
  enum class Mode { kCommand, kNumber, kEnded, kComputer, kInterrogation, kDeploy, kTarget, kRoute };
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
  void Prompt() { Emit(CommandPrompt(status_)); }
  void WarpTo(int to);
  void Enter(int to);  // the ship arrives in sector `to`

  // The menus of session_menus.cpp.
  void MenuKey(unsigned char c);
  void ComputerKey(char key);
  void InterrogationKey(char key);
  void DeployKey(char key);
  void TargetKey(unsigned char c);
  void RouteKey(char key);
  void ShowRoute(int to);
  std::string ClockText() const;

  void CmdDisplay();
  void CmdHelp();
  void CmdQuit();
  void CmdComputer();
  void CmdDeploy();

  const Universe& u_;
  Pager pager_;
  ShipStatus status_;
  int sector_;
  Mode mode_ = Mode::kCommand;
  std::string number_;  // digits typed so far
  std::vector<bool> known_;  // sectors whose warps the player has seen (visited or probed)
  int probes_;
  std::vector<int> route_;  // the route of the route menu
  bool after_cr_ = false;
  std::string out_;  // output of the call in progress
};

}  // namespace game
