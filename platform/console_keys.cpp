// The keyboard: a queue of key bytes as the BIOS buffer held them (an extended key is 0 then its
// scan code), filled by the terminal's decoder or by tests, and the run time's kbhit/getch.
//
// The queue is a fixed ring: when it is full a further key is lost, as on the PC. A slot is
// cleared once its key is taken, so that a typed secret does not stay behind. The test
// backend never blocks: an empty queue gives ESC from getch, and kbhit asks the exhausted hook.
#include <cstdint>

#include "platform/console_internal.h"
#include "platform/keydecode.h"
#include "platform/mousedev.h"
#include "platform/waitinput.h"
#include "platform/window.h"

namespace {
constexpr unsigned kQueueSize = 1u << 16;
struct KeyQueue {
  uint8_t key[kQueueSize];
  unsigned head, tail;  // free-running; tail - head keys are waiting
} q;

bool (*exhausted_hook)() = nullptr;
void (*mouse_handler)(int, bool, int, int) = nullptr;

bool Empty() {
  return q.head == q.tail;
}

// A key leaves no copy in its slot: what is typed may be a password.
uint8_t Pop() {
  uint8_t& slot = q.key[q.head++ % kQueueSize];
  const uint8_t k = slot;
  slot = 0;
  return k;
}

void Push(uint8_t k) {
  if (q.tail - q.head < kQueueSize) q.key[q.tail++ % kQueueSize] = k;
}

void DecodedKey(void*, uint8_t b) {
  Push(b);
}
// The host's rows show the grid from the view's top row on.
void DecodedMouse(void*, int button, bool pressed, int col, int row) {
  ConsoleDeliverMouse(button, pressed, col, row + ConsoleRenderViewTop());
}
KeyDecoder decoder(KeyDecoderSink{DecodedKey, DecodedMouse, nullptr});
}  // namespace

void ConsoleKeysReset() {
  q.head = q.tail = 0;
  exhausted_hook = nullptr;
  mouse_handler = nullptr;
  decoder.Reset();
}

void ConsoleFeedInput(const char* data, size_t len, int64_t now_ms) {
  decoder.Feed(reinterpret_cast<const uint8_t*>(data), len, now_ms);
}
void ConsoleInputTick(int64_t now_ms) {
  decoder.Tick(now_ms);
}
int ConsolePendingEscMsAt(int64_t now_ms) {
  return decoder.PendingMs(now_ms);
}

// The text-mode mouse driver counts 8 virtual pixels per column and per row.
void ConsoleDeliverMouse(int button, bool pressed, int col, int row) {
  auto* handler = mouse_handler ? mouse_handler : MouseDevEvent;
  handler(button, pressed, (col - 1) * 8, (row - 1) * 8);
}

void ConsoleSetMouseHandler(void (*handler)(int button, bool pressed, int x, int y)) {
  mouse_handler = handler;
}

void ConsolePushKey(int key) {
  Push(static_cast<uint8_t>(key));
}

void ConsolePushExtended(int scan) {
  Push(0);
  Push(static_cast<uint8_t>(scan));
}

void ConsolePushKeys(const std::string& keys) {
  for (char c : keys) Push(static_cast<uint8_t>(c));
}

bool ConsoleTakeKey(int key) {
  for (unsigned i = q.head; i != q.tail; ++i) {
    uint8_t k = q.key[i % kQueueSize];
    if (k == 0) {  // an extended key: its scan code is not a key of its own
      if (++i == q.tail) break;
      continue;
    }
    if (k != key) continue;
    for (unsigned j = i; j + 1 != q.tail; ++j) q.key[j % kQueueSize] = q.key[(j + 1) % kQueueSize];
    q.key[--q.tail % kQueueSize] = 0;
    return true;
  }
  return false;
}

size_t ConsoleKeysQueued() {
  return q.tail - q.head;
}

void ConsoleSetExhaustedHook(bool (*hook)()) {
  exhausted_hook = hook;
}

bool ConsoleInputExhausted() {
  return !ConsoleTerminalActive() && exhausted_hook && exhausted_hook();
}

// An abandon (signal, hang-up, line gone) is ESC to every key poll, ahead of any typed key.
int kbhit() {
  if (WaitAbandon() != Abandon::None) {
    WaitAbandonCheck();
    return 1;
  }
  WindowPump();  // keys typed in the graphics window
  if (ConsoleTerminalActive()) {
    ConsoleTerminalPoll();
    return Empty() ? 0 : 1;
  }
  if (!Empty()) return 1;
  if (exhausted_hook && exhausted_hook()) {
    Push(27);
    return 1;
  }
  return 0;
}

int getch() {
  if (WaitAbandon() != Abandon::None) {
    WaitAbandonCheck();
    return 27;
  }
  WindowPump();
  while (Empty()) {
    if (!ConsoleTerminalActive()) return 27;
    ConsoleReadInput();
    if (Empty()) WaitInput(50);
    if (WaitAbandon() != Abandon::None) return 27;
  }
  return Pop();
}
