// Console throughput: plain text and coloured game text through the ANSI interpreter, in one
// large write and one byte per call (as the receiver writes), and the cost of drawing it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/console_internal.h"

namespace {

// Builds at least 1 MiB of coloured two-line records. The size is tested before each append, so
// the text ends on a whole record, slightly over the limit.
std::string GameText() {
  std::string s;
  for (int i = 0; s.size() < (1u << 20); ++i)
    s += "\x1b[1;32mSector  \x1b[1;33m: \x1b[0;36m" + std::to_string(i) +
         " in \x1b[1;34muncharted space.\r\n\x1b[0;35mWarps to Sector(s) :  12 - 34 - (567)\r\n";
  return s;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Sends the whole text through the console 20 times and prints the rate. The console is opened
// before the clock starts, so set-up is not counted.
void Measure(const char* name, const std::string& text, bool per_byte, bool render) {
  ConsoleOpenTest();
  std::string out;
  const int rounds = 20;
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    if (per_byte) {
      for (char c : text) ConsoleWrite(&c, 1);
    } else {
      ConsoleWrite(text.data(), text.size());
    }
    if (render) {
      // clear() keeps the string's capacity, so later rounds seldom pay for allocation.
      out.clear();
      ConsoleRender(&out);
    }
  }
  // Decimal megabytes over all rounds: 1,048,576 bytes sent 20 times count as about 20.97.
  const double mb = text.size() * rounds / 1e6;
  printf("%-36s %8.1f MB/s\n", name, mb / Seconds(start));
}

}  // namespace

int main() {
  std::string plain;
  while (plain.size() < (1u << 20))
    plain += "The quick brown fox jumps over the lazy dog. 0123456789\r\n";
  const std::string game = GameText();
  Measure("plain text, one write", plain, false, false);
  Measure("plain text, a byte per call", plain, true, false);
  Measure("coloured game text, one write", game, false, false);
  Measure("coloured game text, a byte per call", game, true, false);

  // Drawing after every 4 KB, as a busy flush would.
  ConsoleOpenTest();
  ConsoleRenderReset(80, 25);
  std::string out;
  size_t sent = 0;
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < game.size(); i += 4096) {
    // The last piece may be shorter than 4096 bytes. Cuts fall anywhere, even inside an escape
    // sequence.
    ConsoleWrite(game.data() + i, std::min<size_t>(4096, game.size() - i));
    out.clear();
    ConsoleRender(&out);
    // Summed for the ratio below: 2.00 would mean two bytes drawn for each byte of game text.
    sent += out.size();
  }
  printf("%-36s %8.1f MB/s, %.2f host bytes per byte\n", "game text drawn every 4 KB",
         game.size() / 1e6 / Seconds(start), static_cast<double>(sent) / game.size());
  return 0;
}
