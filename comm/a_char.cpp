// Moving bytes through an open port: the receive ring with its line status, putback, and
// sending (polled, or through the transmit ring when one was configured).
//
// Ring invariants: the ring is empty when head equals tail, so it holds at most Buffer_Size - 1
// entries; an entry is (line status | data ready) << 8 | byte; 0xFFFF marks where it overflowed.
// Async_Isr stands in for the interrupt handler: it takes from the line only as many bytes as
// the ring has room for, so that while the program is busy the kernel keeps the rest. Overflow
// therefore happens only to a ring pushed directly (AsyncRingPush).
#include <algorithm>

#include "comm/async.h"
#include "comm/async_port.h"
#include "platform/clock.h"
#include "platform/line.h"
#include "platform/waitinput.h"

namespace {

constexpr uint16_t kOverflowMark = 0xFFFF;
constexpr uint8_t kErrorBits = kLsrOverrun | kLsrParity | kLsrFraming | kLsrBreak;
constexpr int kSendHundredths = 50;
constexpr size_t kIsrChunk = 1024;

// The open send span: how much of its time-out is left.
bool span_open = false;
int64_t span_left_ms = 0;

int SendTimeoutMs() {
  return span_open ? static_cast<int>(std::max<int64_t>(span_left_ms, 0)) : kSendHundredths * 10;
}

void Spent(int64_t since_ms) {
  if (span_open) span_left_ms -= ClockMs() - since_ms;
}

BufferDef* OpenPort(int port) {
  if (port < 0 || port > 3 || !Async[port].Open_Flag || !Async[port].BufferStart) return nullptr;
  return &Async[port];
}

template <typename T>
T* Next(T* p, T* start, T* max) {
  return ++p == max ? start : p;
}

uint16_t* Prev(uint16_t* p, uint16_t* start, uint16_t* max) {
  return p == start ? max - 1 : p - 1;
}

size_t RingFree(const BufferDef& a) {
  ptrdiff_t used = a.Buffer_Head - a.Buffer_Tail;
  if (used < 0) used += a.Buffer_Size;
  return a.Buffer_Size - 1 - static_cast<size_t>(used);
}

void RingStore(BufferDef& a, uint16_t entry) {
  *a.Buffer_Head = entry;
  a.Buffer_Head = Next(a.Buffer_Head, a.BufferStart, a.Buffer_Max);
  if (a.Buffer_Head == a.Buffer_Tail) {
    a.Buffer_Tail = Next(a.Buffer_Tail, a.BufferStart, a.Buffer_Max);
    *a.Buffer_Tail = kOverflowMark;
    a.Buffer_Overflow = 1;
  } else {
    a.Buffer_Used++;
  }
}

uint16_t Entry(uint8_t c, uint8_t lsr) {
  return static_cast<uint16_t>((lsr | kLsrDataReady) << 8 | c);
}

// The transmit-empty half of the handler: hand queued bytes to the line while it takes them.
void DrainSendRing(BufferDef& a, Line& line) {
  while (a.SBuffer_Used > 0 && line.Send(*a.SBuffer_Tail, 0) == 0) {
    a.SBuffer_Tail = Next(a.SBuffer_Tail, a.SBufferStart, a.SBuffer_Max);
    a.SBuffer_Used--;
  }
}

int HundredthsLeft(uint32_t start) {
  return (kSendHundredths - static_cast<int>(DeltaTime(start))) * 10;
}

int SendQueued(BufferDef& a, Line& line, uint8_t c) {
  DrainSendRing(a, line);
  if (a.SBuffer_Used == 0 && line.Send(c, 0) == 0) return 0;
  uint32_t start = GetSystemHundreths();
  const int64_t since = ClockMs(), deadline = since + SendTimeoutMs();
  while (a.SBuffer_Used >= a.SBuffer_Size - 2) {
    int left = static_cast<int>(std::min<int64_t>(HundredthsLeft(start), deadline - ClockMs()));
    if (left <= 0 || line.Send(*a.SBuffer_Tail, left) != 0) break;
    a.SBuffer_Tail = Next(a.SBuffer_Tail, a.SBufferStart, a.SBuffer_Max);
    a.SBuffer_Used--;
  }
  Spent(since);
  *a.SBuffer_Head = c;
  a.SBuffer_Head = Next(a.SBuffer_Head, a.SBufferStart, a.SBuffer_Max);
  if (a.SBuffer_Head == a.SBuffer_Tail) {
    a.SBuffer_Tail = Next(a.SBuffer_Tail, a.SBufferStart, a.SBuffer_Max);
    return -1;
  }
  a.SBuffer_Used++;
  return 0;
}

}  // namespace

void Async_Isr(int port) {
  BufferDef* a = OpenPort(port);
  Line* line = AsyncLine(port);
  if (!a || !line) return;
  if (a->sendints) DrainSendRing(*a, *line);
  size_t room = RingFree(*a);
  while (room > 0) {
    LineByte got[kIsrChunk];
    size_t want = std::min(room, kIsrChunk);
    size_t n = line->Read(got, want);
    // n never exceeds the free room, so these stores cannot overflow the ring.
    uint16_t* head = a->Buffer_Head;
    for (size_t i = 0; i < n; i++) {
      *head = Entry(got[i].c, got[i].lsr);
      if (++head == a->Buffer_Max) head = a->BufferStart;
    }
    a->Buffer_Head = head;
    a->Buffer_Used = static_cast<uint16_t>(a->Buffer_Used + n);
    room -= n;
    if (n < want) break;
  }
}

namespace {
int polled_port = -1;

// The line is polled only while the ring has room, so bytes nobody reads yet still leave the
// kernel, and a full ring cannot wake the program in a loop.
int PolledFd() {
  BufferDef* a = OpenPort(polled_port);
  Line* line = AsyncLine(polled_port);
  if (!a || !line || line->Gone() || RingFree(*a) == 0) return -1;
  return line->Fd();
}

void Pump() {
  Async_Isr(polled_port);
}

constexpr int64_t kUnreadGraceMs = 300;
int64_t gone_since = -1;

// Gone once the last byte the line delivered has been read from the ring, or a moment after the
// hang-up when nothing reads the ring (a menu is open): its bytes cannot matter any more.
bool PolledLineGone() {
  BufferDef* a = OpenPort(polled_port);
  Line* line = AsyncLine(polled_port);
  if (!a || !line || !line->Gone()) return false;
  if (gone_since < 0) gone_since = ClockMs();
  return a->Buffer_Head == a->Buffer_Tail || ClockMs() - gone_since >= kUnreadGraceMs;
}
}  // namespace

void AsyncPollPort(int port) {
  polled_port = port;
  gone_since = -1;
  WaitInputSetLine(PolledFd, Pump);
  WaitSetLineGone(PolledLineGone);
}

void AsyncUnpollPort(int port) {
  if (port != polled_port) return;
  polled_port = -1;
  WaitInputSetLine(nullptr, nullptr);
  WaitSetLineGone(nullptr);
}

void AsyncRingPush(int port, uint8_t c, uint8_t lsr) {
  BufferDef* a = OpenPort(port);
  if (a) RingStore(*a, Entry(c, lsr));
}

int Async_ReceiveEmpty(int port, char* c) {
  *c = 0;
  BufferDef* a = OpenPort(port);
  if (!a) return 0;
  if (a->Buffer_Head == a->Buffer_Tail) Async_Isr(port);
  if (a->Buffer_Head == a->Buffer_Tail) return 0;
  if (a->Buffer_Used > a->MaxBufferUsed) a->MaxBufferUsed = a->Buffer_Used;
  uint16_t entry = *a->Buffer_Tail;
  a->Buffer_Tail = Next(a->Buffer_Tail, a->BufferStart, a->Buffer_Max);
  if (a->Buffer_Used > 0) a->Buffer_Used--;
  *c = static_cast<char>(entry & 0xFF);
  uint8_t status = static_cast<uint8_t>(entry >> 8);
  return (status & kErrorBits) ? status : 1;
}

int Async_putc(int port, char c) {
  Line* line = OpenPort(port) ? AsyncLine(port) : nullptr;
  if (!line) return -1;
  const int64_t since = ClockMs();
  const int sent = line->Send(static_cast<uint8_t>(c), SendTimeoutMs());
  Spent(since);
  return sent == 0 ? 0 : -1;
}

void AsyncSendSpanBegin() {
  span_open = true;
  span_left_ms = kSendHundredths * 10;
}

void AsyncSendSpanEnd() {
  span_open = false;
}

int AsyncSendAnswer(int port, const char* data, size_t len) {
  BufferDef* a = OpenPort(port);
  Line* line = AsyncLine(port);
  if (!a || !line) return -1;
  if (a->sendints) DrainSendRing(*a, *line);
  // Behind bytes still queued it would not go out whole.
  if ((a->sendints && a->SBuffer_Used > 0) || !line->ReadyToSend()) return -1;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  return line->SendBlock(bytes, len, kSendHundredths * 10) == len ? 0 : -1;
}

int Async_Send(int port, char c) {
  BufferDef* a = OpenPort(port);
  Line* line = AsyncLine(port);
  if (!a || !line) return -1;
  if (!a->sendints) return Async_putc(port, c);
  return SendQueued(*a, *line, static_cast<uint8_t>(c));
}

void Async_Putback(int port, char c) {
  BufferDef* a = OpenPort(port);
  if (!a) return;
  a->Buffer_Tail = Prev(a->Buffer_Tail, a->BufferStart, a->Buffer_Max);
  *a->Buffer_Tail = static_cast<uint16_t>(0x0100 | static_cast<uint8_t>(c));
  if (a->Buffer_Tail == a->Buffer_Head) {
    // The ring was full: the newest entry gives way.
    a->Buffer_Head = Prev(a->Buffer_Head, a->BufferStart, a->Buffer_Max);
    *a->Buffer_Head = 0xFF00;
  } else {
    a->Buffer_Used++;
  }
}
