// Arbitrary bytes as screen output and as terminal input: the grid keeps its cursor inside, the
// key queue and the renderer stay bounded, nothing reads or writes out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/console_internal.h"

namespace {
void Check(bool ok) {
  if (!ok) abort();
}
void IgnoreClick(int, bool, int, int) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ConsoleOpenTest();
  ConsoleSetMouseHandler(IgnoreClick);
  // The first byte picks the host size and the text mode, so clipping and 30 rows get their turn.
  const uint8_t shape = size > 0 ? data[0] : 0;
  if (shape & 1) textmode(64);
  ConsoleRenderReset(20 + (shape >> 1) % 100, 5 + (shape >> 4) % 40);
  const char* text = reinterpret_cast<const char*>(data);
  std::string out;
  // Output in uneven pieces with renders between; the same bytes then as keys, split likewise.
  size_t pos = 0;
  for (size_t piece = 1; pos < size; piece = piece * 3 % 97 + 1) {
    const size_t n = piece < size - pos ? piece : size - pos;
    ConsoleWrite(text + pos, n);
    Check(wherex() >= 1 && wherex() <= 80 && wherey() >= 1 && wherey() <= ConsoleRows());
    if (piece % 2) {
      out.clear();
      ConsoleRender(&out);
    }
    ConsoleFeedInput(text + pos, n, static_cast<int64_t>(pos) * 7);
    pos += n;
  }
  ConsoleInputTick(static_cast<int64_t>(size) * 7 + 1000);
  while (kbhit()) getch();
  ConsoleCell cells[80 * 30];
  Check(gettext(1, 1, 80, ConsoleRows(), cells) == 1);
  Check(puttext(1, 1, 80, ConsoleRows(), cells) == 1);
  return 0;
}
