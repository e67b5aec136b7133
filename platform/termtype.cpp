// Telling a dumb terminal from an ANSI one by its TERM name alone: terminfo would need the
// database for every name, and the few names without cursor addressing are well known.
#include "platform/termtype.h"

#include <cstring>

bool TermTypeIsAnsi(const char* term) {
  if (!term || !*term) return true;
  static const char* const kDumb[] = {"dumb",     "unknown", "network", "dialup",
                                      "glasstty", "printer", "lpr"};
  for (const char* name : kDumb) {
    const size_t n = strlen(name);
    // "dumb-emacs-ansi" and the like are variants of their stem.
    if (strncmp(term, name, n) == 0 && (term[n] == 0 || term[n] == '-')) return false;
  }
  return true;
}

std::string TermTypeRefusal(const char* program, const char* term) {
  return std::string(program) + ": the terminal (TERM=" + term +
         ") cannot show ANSI screens; run it in xterm, the Linux console, tmux, screen or "
         "another ANSI terminal";
}
