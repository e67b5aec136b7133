// Which TERM names the programs refuse: those that would print the screens' escape sequences.
#include <gtest/gtest.h>

#include "platform/termtype.h"

namespace {

TEST(TermType, DumbTerminalsAreRefusedAndAnsiOnesTaken) {
  struct Case {
    const char* term;
    bool ansi;
  } cases[] = {
      {"dumb", false},
      {"dumb-emacs-ansi", false},
      {"unknown", false},
      {"network", false},
      {"xterm", true},
      {"xterm-256color", true},
      {"linux", true},
      {"screen", true},
      {"tmux-256color", true},
      {"ansi", true},
      {"vt100", true},
      {"dumbbell", true},
      {"", true},
      {nullptr, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TermTypeIsAnsi(c.term), c.ansi) << (c.term ? c.term : "unset");
  const std::string refusal = TermTypeRefusal("zvhelp", "dumb");
  EXPECT_EQ(refusal.rfind("zvhelp: the terminal (TERM=dumb)", 0), 0u) << refusal;
  EXPECT_EQ(refusal.find('\n'), std::string::npos) << "one line";
}

}  // namespace
