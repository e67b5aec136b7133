// Asking the player on the console while the line connects.
#include "comm/lineask.h"

#include <string.h>

#include "platform/console.h"

namespace {
// Prints the prompt, then edits the answer key by key until Enter accepts it or ESC drops it; past
// this limit further characters are ignored.
constexpr size_t kMaxAnswer = 1024;
}

bool ConsoleLineAsk(const std::string& prompt, bool echo, std::string* answer) {
  std::string shown;
  for (size_t i = 0; i < prompt.size(); i++) {
    if (prompt[i] == '\n' && (i == 0 || prompt[i - 1] != '\r')) shown += '\r';
    shown += prompt[i];
  }
  ConsolePuts(shown.c_str());
  answer->clear();
  // Room for the longest answer at once: a growing string would leave copies of a secret in
  // the memory it gives back.
  answer->reserve(kMaxAnswer);
  for (;;) {
    int key = getch();
    if (key == 0) {
      getch();  // an extended key types nothing
      continue;
    }
    if (key == 27) {
      if (!answer->empty()) explicit_bzero(&(*answer)[0], answer->size());
      answer->clear();
      ConsolePuts("\r\n");
      return false;
    }
    if (key == 13) {
      ConsolePuts("\r\n");
      return true;
    }
    if (key == '\b' || key == 127) {
      if (!answer->empty()) {
        answer->back() = 0;
        answer->pop_back();
        if (echo) ConsolePuts("\b \b");
      }
    } else if (key >= 32 && answer->size() < kMaxAnswer) {
      answer->push_back(static_cast<char>(key));
      if (echo) ConsolePutc(static_cast<char>(key));
    }
  }
}
