// The session's menus: the computer with its interrogation reports, and the deployment menu with
// the fighters (cmd_fighters.cpp), the disruptors (the Play's) and the exploration probe. While a
// menu is open it takes every
// key; each menu ends by showing the command prompt again.
#include <cctype>
#include <cstdio>

#include "game/computer.h"
#include "game/deploy.h"
#include "game/route.h"
#include "game/screen_messages.h"
#include "game/screen_sector.h"
#include "game/session.h"

namespace game {
namespace {

constexpr unsigned char kCr = 13, kBs = 8, kDel = 127;
constexpr size_t kMaxDigits = 5;

}  // namespace

void GameSession::MenuKey(unsigned char c) {
  if (mode_ == Mode::kTarget) {
    TargetKey(c);
    return;
  }
  if (c <= ' ' || c >= kDel) return;
  char key = static_cast<char>(std::toupper(c));
  Emit(std::string(1, key) + "\r\n");
  switch (mode_) {
    case Mode::kComputer:
      ComputerKey(key);
      break;
    case Mode::kInterrogation:
      InterrogationKey(key);
      break;
    case Mode::kDeploy:
      DeployKey(key);
      break;
    default:
      break;
  }
}

// A clock for the report headings that moves with the game: the minutes used so far.
std::string GameSession::ClockText() const {
  int used = 60 - status_.time_left;
  if (used < 0) used = 0;
  char text[16];
  snprintf(text, sizeof text, "%02d:%02d PM", 8 + used / 60 % 4, used % 60);
  return text;
}

void GameSession::CmdComputer() {
  Emit(ComputerActivated());
  Ask(ComputerPrompt());
  mode_ = Mode::kComputer;
}

void GameSession::ComputerKey(char key) {
  if (key == 'Q') {
    Emit(ComputerDeactivated());
    mode_ = Mode::kCommand;
    Prompt();
    return;
  }
  if (key == 'I') {
    Ask(InterrogationMenu() + InterrogationPrompt());
    mode_ = Mode::kInterrogation;
    return;
  }
  if (key == '?') Emit(ComputerHelp());
  Ask(ComputerPrompt());
}

void GameSession::InterrogationKey(char key) {
  if (key == '0') {
    Ask(ComputerPrompt());
    mode_ = Mode::kComputer;
    return;
  }
  if (key == '1') Emit(KnownSectorsReport(u_, known_, ClockText()));
  if (key == '2') Emit(KnownPortsReport(u_, known_, ClockText()));
  Ask((key != '1' && key != '2' ? InterrogationMenu() : "") + InterrogationPrompt());
}

void GameSession::CmdDeploy() {
  Ask(DeploymentMenu(probes_));
  mode_ = Mode::kDeploy;
}

void GameSession::DeployKey(char key) {
  if (key == 'Q') {
    mode_ = Mode::kCommand;
    Prompt();
    return;
  }
  if (key == 'F') {
    mode_ = Mode::kCommand;
    DeployFighters();
    return;
  }
  if (key == 'D') {  // the Play's dialogue, which comes back to this menu
    mode_ = Mode::kCommand;
    play_->AskDisruptorTarget();
    return;
  }
  if (key == 'E' && probes_ > 0) {
    Emit(TargetPrompt(u_.NumSectors()));
    number_.clear();
    mode_ = Mode::kTarget;
    return;
  }
  if (key == 'E') Emit(NoProbesMessage());
  Ask(DeploymentMenu(probes_));
}

void GameSession::TargetKey(unsigned char c) {
  if (std::isdigit(c)) {
    if (number_.size() < kMaxDigits) {
      number_ += static_cast<char>(c);
      Emit(std::string(1, static_cast<char>(c)));
    }
    return;
  }
  if ((c == kBs || c == kDel) && !number_.empty()) {
    number_.pop_back();
    Emit("\b \b");
    return;
  }
  if (c != kCr) return;
  int to = number_.empty() ? 0 : std::stoi(number_);
  number_.clear();
  Emit("\r\n");
  mode_ = Mode::kDeploy;
  if (!u_.Valid(to)) {
    Emit(InvalidEntryMessage());
    Ask(DeploymentMenu(probes_));
    return;
  }
  std::vector<int> path = ShortestPath(u_, sector_, to);
  if (path.empty()) {
    Emit(NoPathMessage(to));
    Ask(DeploymentMenu(probes_));
    return;
  }
  --probes_;
  for (int s : path) known_[s] = true;
  // The report shows each sector the probe enters, then the ship's own sector again, so that a
  // reader of the displays ends where the ship is.
  Emit(ProbePathLine(path));
  for (size_t i = 1; i < path.size(); ++i) Emit(SectorScreen(u_, path[i]));
  Emit(ProbeEndMessage(path.back(), probes_));
  Emit(SectorScreen(u_, sector_));
  mode_ = Mode::kCommand;
  Prompt();
}

}  // namespace game
