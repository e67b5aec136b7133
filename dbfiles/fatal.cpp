// Fatal exits of the file readers and of the hand-over between the two programs.
#include "dbfiles/fatal.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/process.h"

void ExitNow(int code, const std::string& message) {
  ConsoleClose();
  size_t start = message.find_first_not_of('\n');
  if (start != std::string::npos) {
    std::string text = message.substr(start);
    if (text.back() != '\n') text += '\n';
    fputs(text.c_str(), stderr);
  }
  ProcessExit(code);
}

void ExitAfterKey(int code, const std::string& message) {
  getch();
  ExitNow(code, message);
}

const char* AbandonCause(Abandon why) {
  switch (why) {
    case Abandon::Signal:
      return "a signal";
    case Abandon::Hangup:
      return "the terminal hanging up";
    case Abandon::LineGone:
      return "the game's line closing";
    case Abandon::None:
      break;
  }
  return "an interruption";
}
