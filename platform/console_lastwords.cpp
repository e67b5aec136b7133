// The last words: what the program writes in its last moments before it leaves the terminal (the
// exit's lines, a failed save, why the line would not open, "Please wait" before another program
// starts) would vanish with the alternate screen. From the mark on, the text written to the
// console is also kept as plain lines (escape sequences dropped, the PC's characters in UTF-8),
// and handed to the normal screen, through standard error, once the host terminal is given back.
//
// The text is bounded: the oldest part gives way to the newest.
#include <cstdint>
#include <string>

#include "platform/console_internal.h"
#include "platform/cp437.h"

namespace {
constexpr size_t kMaxKept = 8192;

struct LastWords {
  int esc;  // 0 text, 1 after ESC, 2 inside ESC [
  std::string text;
} w;

void Keep(uint8_t c) {
  if (w.esc == 1) {
    w.esc = c == '[' ? 2 : 0;
    return;
  }
  if (w.esc == 2) {
    if (c >= 0x40 && c <= 0x7E) w.esc = 0;
    return;
  }
  if (c == 27) {
    w.esc = 1;
  } else if (c == '\n') {
    w.text += '\n';
  } else if (c == '\b') {
    if (!w.text.empty() && w.text.back() != '\n') w.text.pop_back();
  } else if (c >= 0x20 && c < 0x7F) {
    w.text += static_cast<char>(c);
  } else if (c >= 0x80) {
    const Cp437Utf8Seq& u = Cp437Utf8(c);
    w.text.append(u.bytes, u.len);
  }
}

// Leading blank lines, and blanks before a line's end, only push the words up the screen.
std::string Tidy(const std::string& text) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty() || !out.empty()) out += line + "\n";
    start = end + 1;
  }
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
    out.pop_back();
  return out;
}
}  // namespace

bool console_last_words_on = false;

void ConsoleKeepLastWords() {
  console_last_words_on = true;
}

void ConsoleLastWordsByte(uint8_t c) {
  Keep(c);
  if (w.text.size() > kMaxKept) w.text.erase(0, w.text.size() - kMaxKept);
}

std::string ConsoleLastWords() {
  return Tidy(w.text);
}

void ConsoleLastWordsHandOver() {
  std::string text = Tidy(w.text);
  ConsoleLastWordsReset();
  ConsoleWriteStandardError(text.data(), text.size());
}

void ConsoleLastWordsReset() {
  w = LastWords{};
  console_last_words_on = false;
}
