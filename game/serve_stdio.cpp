// The session on standard input and output. On a terminal the game does its own echo, so the
// terminal goes to raw mode (signals kept, so Ctrl-C still ends the game) and is restored after,
// also when a signal ends the program.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "game/serve.h"

namespace game {
namespace {

termios saved_termios;

void RestoreTerminal() {
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_termios);
}

void RestoreAndDie(int sig) {
  RestoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

bool EnterRawMode() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_termios) != 0) return false;
  termios raw = saved_termios;
  cfmakeraw(&raw);
  raw.c_lflag |= ISIG;
  raw.c_oflag |= OPOST;  // harmless: the game already sends CR LF
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, RestoreAndDie);
  return tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0;
}

}  // namespace

int ServeStdio(const Universe& u, const SessionOptions& options) {
  bool raw = EnterRawMode();
  ServeEnd end = ServeSession(u, options, STDIN_FILENO, STDOUT_FILENO, false);
  if (raw) RestoreTerminal();
  return end == ServeEnd::kError ? 1 : 0;
}

}  // namespace game
