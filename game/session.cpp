// The session's key handling and its command table: adding a command is one row and one
// function. Every command ends with the prompt again, except quitting.
#include "game/session.h"

#include <cctype>
#include <vector>

#include "game/deploy.h"
#include "game/screen_help.h"
#include "game/screen_messages.h"
#include "game/screen_sector.h"

namespace game {
namespace {

// Turns the player's bytes into game actions and collects the replies. Input() feeds Key() one
// byte at a time; Key() joins line ends, gives a paused pager its key, then hands the byte to the
// open dialog or to the handler that mode_ selects. Handlers write through Emit() and Ask() into
// out_, which Start() and Input() return. The Play works directly on this session's members
// through pointers and reports back through hooks.
constexpr unsigned char kCr = 13, kLf = 10, kBs = 8, kDel = 127, kXon = 0x11, kXoff = 0x13;
// Five digits cap a typed number at 99999, so the sum in NumberKey fits an int.
constexpr size_t kMaxDigits = 5;

}  // namespace

// Keys must be upper case, since CommandKey raises letters before the lookup. The help screen
// lists the rows in this order.
const GameSession::Command GameSession::kCommands[] = {
    {'A', "Attack a ship", &GameSession::CmdAttack},
    {'C', "Computer", &GameSession::CmdComputer},
    {'D', "Deploy: F fighters, D disruptors, E an exploration probe", &GameSession::CmdDeploy},
    {'G', "List your deployed fighters", &GameSession::CmdFighters},
    {'I', "Your ship and player info", &GameSession::CmdInfo},
    {'L', "Land on a planet", &GameSession::CmdLand},
    {'O', "Avoided sectors: list, avoid or allow one", &GameSession::CmdAvoided},
    {'P', "Port: trade screen, then T trade, R rob or Q leave", &GameSession::CmdPort},
    {'S', "Scanner: density and MRI scans", &GameSession::CmdScan},
    {'V', "View the game's status and landmarks", &GameSession::CmdStatus},
    {'Q', "Quit and go back to the BBS", &GameSession::CmdQuit},
    {'?', "Show this list", &GameSession::CmdHelp},
};

GameSession::GameSession(const Universe& u, const SessionOptions& options)
    : u_(u),
      energy_allowance_(options.day_energy ? options.energy : -1),
      pager_(options.page_lines),
      sector_(options.start_sector),
      known_(u.NumSectors() + 1, false),
      probes_(options.eprobes) {
  if (!u_.Valid(sector_)) sector_ = 1;
  known_[sector_] = true;
  status_.energy = options.energy;
  status_.turns = options.turns;
  status_.time_left = options.time_left;
  ship_ = options.ship;
  Play::Hooks hooks;
  hooks.emit = [this](const std::string& text) { Emit(text); };
  hooks.ask = [this](const std::string& text) { Ask(text); };
  hooks.entered = [this](int s) { known_[s] = true; };
  hooks.deployment_menu = [this] {
    Ask(DeploymentMenu(probes_));
    mode_ = Mode::kDeploy;
  };
  play_ = std::make_unique<Play>(u_, &ship_, options.world, &status_, &sector_, &dialog_,
                                 &deployed_, hooks);
}

std::string GameSession::Start() {
  out_.clear();
  Emit(GreetingScreen(u_, sector_));
  CmdDisplay();
  return std::move(out_);
}

std::string GameSession::Input(const char* data, size_t n) {
  // The last call moved out_ away, which leaves its content unspecified, so each call starts by
  // clearing it.
  out_.clear();
  // Bytes that follow a quit in the same chunk are dropped.
  for (size_t i = 0; i < n && !Ended(); ++i) Key(static_cast<unsigned char>(data[i]));
  return std::move(out_);
}

void GameSession::Key(unsigned char c) {
  if (c == 0 || c == kXon || c == kXoff) return;  // padding and flow control, not keys
  // after_cr_ outlives the call, so a CR and LF arriving in separate reads still make one Enter.
  // CR LF LF makes two.
  bool lf_after_cr = c == kLf && after_cr_;
  after_cr_ = c == kCr;
  if (lf_after_cr) return;
  if (c == kLf) c = kCr;
  // The key that answers a pause goes to the pager alone and never runs as a command.
  if (pager_.Paused()) {
    pager_.Key(&out_);
    return;
  }
  pager_.Key(&out_);
  // The dialog comes before mode_, which can be kCommand while a question is open; otherwise the
  // answer would run as a command.
  if (dialog_.Active())
    dialog_.Key(c, [this](const std::string& t) { Emit(t); });
  else if (mode_ == Mode::kNumber)
    NumberKey(c);
  else if (mode_ == Mode::kCommand)
    CommandKey(c);
  else
    MenuKey(c);
}

void GameSession::CommandKey(unsigned char c) {
  if (std::isdigit(c)) {
    mode_ = Mode::kNumber;
    // Passes the first digit on, so it is stored and echoed like the rest.
    NumberKey(c);
    return;
  }
  if (c == kCr) {
    Emit("\r\n");
    CmdDisplay();
    return;
  }
  if (c <= ' ' || c >= kDel) return;  // control keys, XON, blanks
  char key = static_cast<char>(std::toupper(c));
  Emit(std::string(1, key) + "\r\n");
  for (const Command& cmd : kCommands) {
    if (cmd.key == key) {
      (this->*cmd.run)();
      return;
    }
  }
  Emit(InvalidCommandMessage());
  Prompt();
}

void GameSession::NumberKey(unsigned char c) {
  if (std::isdigit(c)) {
    // A sixth digit is neither stored nor echoed, which keeps the screen equal to number_.
    if (number_.size() < kMaxDigits) {
      number_ += static_cast<char>(c);
      Emit(std::string(1, static_cast<char>(c)));
    }
  } else if (c == kBs || c == kDel) {
    // number_ is not empty here: this mode starts with a digit and ends when the last one is
    // erased.
    number_.pop_back();
    Emit("\b \b");
    if (number_.empty()) mode_ = Mode::kCommand;
  } else if (c == kCr) {
    int to = 0;
    // Typing 407 gives 4, 40, then 407.
    for (char d : number_) to = to * 10 + (d - '0');
    number_.clear();
    mode_ = Mode::kCommand;
    Emit("\r\n");
    WarpTo(to);
  }
}

void GameSession::WarpTo(int to) {
  if (!u_.Valid(to)) {
    Emit(NoSuchSectorMessage(to, u_.NumSectors()));
  } else if (to == sector_) {
    Emit(AlreadyThereMessage(to));
  } else {
    // Travel takes over from here, so the Prompt() below is skipped.
    play_->Travel(to);
    return;
  }
  Prompt();
}

void GameSession::CmdDisplay() {
  Emit(SectorScreen(u_, sector_));
  Prompt();
}

void GameSession::CmdHelp() {
  std::vector<HelpRow> rows = {
      {"<number>", "Warp to an adjacent sector, or see the route to a distant one"},
      {"<Enter>", "Display the current sector"}};
  // Built from the command table, so a new row shows up in the help by itself.
  for (const Command& cmd : kCommands) rows.push_back({std::string(1, cmd.key), cmd.help});
  Emit(HelpScreen(rows));
  Prompt();
}

void GameSession::CmdQuit() {
  Emit(FarewellMessage());
  // Stops the loops in Input() and ServeSession; no prompt follows.
  mode_ = Mode::kEnded;
}

}  // namespace game
