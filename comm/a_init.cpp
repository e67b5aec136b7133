// Opening and closing a port: the light open (AsyncOpenX) takes over the line as it is, the
// full open (Async_Open) also sets its rate and format; the light close (AsyncCloseX) leaves
// the modem lines up so that the call survives, the full close (Async_Close) drops them.
//
// The UART is a Line here: which one comes from AsyncLineWhere (or a line attached by a test).
// Parameters are checked before the line is touched, so a refused open leaves the device alone.
// An open port has its rings allocated and its line set; a closed port has neither.
// The console answers the game's terminal queries on the port opened last, while it is open.
#include <cstdio>
#include <new>

#include "comm/async.h"
#include "comm/async_port.h"
#include "comm/lineask.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/line.h"

namespace {

int reply_port = -1;

// A flood of queries gets this many answers a second; the rest are not answered, so a game that
// asks without end cannot keep the program busy answering.
constexpr int kAnswersPerSecond = 10;
int64_t answer_second = -1;
int answers_this_second = 0;

void SendReply(const char* data, size_t len) {
  const int64_t second = ClockMs() / 1000;
  if (second != answer_second) {
    answer_second = second;
    answers_this_second = 0;
  }
  if (answers_this_second >= kAnswersPerSecond) return;
  answers_this_second++;
  AsyncSendAnswer(reply_port, data, len);
}

constexpr unsigned kMaxBufferSize = 32766;
constexpr unsigned kMaxSBufferSize = 65534;
constexpr unsigned kMinBufferSize = 100;

// The rate in bits per second for a rate of the baud table, 0 when it is not there.
long TableRate(long BaudRate) {
  for (const BaudEntry& e : Async_Baud_Table) {
    if (e.rate == BaudRate) return e.rate == 11 ? 115200 : e.rate;
  }
  return BaudRate == 115200 ? 115200 : 0;
}

bool Fail(const std::string& message) {
  AsyncPortError() = message;
  return false;
}

bool CheckParameters(int port, long BaudRate, unsigned BufferSize, unsigned SBufferSize) {
  char text[96];
  if (!AsyncPortValid(port)) {
    std::snprintf(text, sizeof text, "port number %d is not 0 to 3 (COM1 to COM4)", port);
    return Fail(text);
  }
  if (BufferSize > kMaxBufferSize) {
    std::snprintf(text, sizeof text, "a receive buffer of %u entries is over %u", BufferSize,
                  kMaxBufferSize);
    return Fail(text);
  }
  if (SBufferSize > kMaxSBufferSize) {
    std::snprintf(text, sizeof text, "a send buffer of %u bytes is over %u", SBufferSize,
                  kMaxSBufferSize);
    return Fail(text);
  }
  if (TableRate(BaudRate) == 0) {
    std::snprintf(text, sizeof text, "%ld baud is not a supported rate", BaudRate);
    return Fail(text);
  }
  return true;
}

// "HOST:PORT" or "[HOST]:PORT"; false when there is no port.
bool SplitHostPort(const std::string& where, std::string* host, std::string* port) {
  size_t colon = where.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == where.size()) return false;
  *host = where.substr(0, colon);
  *port = where.substr(colon + 1);
  if (host->size() > 2 && host->front() == '[' && host->back() == ']')
    *host = host->substr(1, host->size() - 2);
  return true;
}

std::unique_ptr<Line> OpenLine(int port, const SerialParams& params) {
  std::unique_ptr<Line>& attached = AsyncPortAttached(port);
  if (attached) return std::move(attached);
  std::string error;
  std::unique_ptr<Line> line;
  const std::string& where = AsyncLineWhere;
  std::string host, service;
  if (where.empty()) {
    line = LineOpenSerial("/dev/ttyS" + std::to_string(port), params, &error);
  } else if (where.compare(0, 6, "ssh://") == 0) {
    SshTarget target;
    if (LineParseSsh(where, &target, &error)) {
      // The questions start on a clear screen, away from the text behind the open.
      bool asked = false;
      auto ask = [&asked](const std::string& prompt, bool echo, std::string* answer) {
        if (!asked) clrscr();
        asked = true;
        return ConsoleLineAsk(prompt, echo, answer);
      };
      line = LineOpenSsh(target, ask, &error);
    }
  } else if (where == "practice") {
    line = LineOpenPractice(AsyncPracticeProgram, {"--stdio"}, &error);
  } else if (where.find('/') != std::string::npos) {
    line = LineOpenSerial(where, params, &error);
  } else if (SplitHostPort(where, &host, &service)) {
    line = LineOpenTelnet(host, service, &error);
  } else {
    error = "\"" + where + "\" is neither a device path, HOST:PORT nor ssh://HOST";
  }
  if (!line) Fail(error);
  return line;
}

void FreeRings(BufferDef& a) {
  delete[] a.BufferStart;
  delete[] a.SBufferStart;
  a.BufferStart = a.Buffer_Max = a.Buffer_Head = a.Buffer_Tail = nullptr;
  a.SBufferStart = a.SBuffer_Max = a.SBuffer_Head = a.SBuffer_Tail = nullptr;
  a.Buffer_Used = a.Buffer_Size = 0;
  a.SBuffer_Used = a.SBuffer_Size = 0;
  a.sendints = 0;
}

bool AllocateRings(int port, unsigned BufferSize, unsigned SBufferSize) {
  BufferDef& a = Async[port];
  char text[64];
  unsigned entries = BufferSize < kMinBufferSize ? kMinBufferSize : BufferSize;
  a.BufferStart = new (std::nothrow) uint16_t[entries]();
  if (!a.BufferStart) {
    std::snprintf(text, sizeof text, "Not enough memory for receive buffer: port%d\n", port + 1);
    return Fail(text);
  }
  a.sendints = 0;
  if (SBufferSize != 0) {
    a.SBufferStart = new (std::nothrow) uint8_t[SBufferSize]();
    if (!a.SBufferStart) {
      std::snprintf(text, sizeof text, "Not enough memory for send buffer: port%d\n", port + 1);
      FreeRings(a);
      return Fail(text);
    }
    a.sendints = 1;
    a.SBuffer_Head = a.SBuffer_Tail = a.SBufferStart;
    a.SBuffer_Max = a.SBufferStart + SBufferSize;
    a.SBuffer_Used = 0;
    a.SBuffer_Size = static_cast<uint16_t>(SBufferSize);
  }
  a.Buffer_Head = a.Buffer_Tail = a.BufferStart;
  a.Buffer_Max = a.BufferStart + entries;
  a.Buffer_Used = 0;
  a.MaxBufferUsed = 0;
  a.Buffer_Size = static_cast<uint16_t>(entries);
  return true;
}

int Open(bool full, int port, long BaudRate, char Parity, int WordSize, int StopBits,
         unsigned BufferSize, unsigned SBufferSize) {
  AsyncPortError().clear();
  if (!CheckParameters(port, BaudRate, BufferSize, SBufferSize)) return 0;
  if (Async[port].Open_Flag) full ? Async_Close(port) : AsyncCloseX(port);
  if (!AllocateRings(port, BufferSize, SBufferSize)) return 0;
  SerialParams params;
  params.full = full;
  params.baud = TableRate(BaudRate);
  params.parity = Parity;
  params.word_size = WordSize;
  params.stop_bits = StopBits;
  std::unique_ptr<Line> line = OpenLine(port, params);
  BufferDef& a = Async[port];
  if (!line) {
    FreeRings(a);
    return 0;
  }
  AsyncPortLine(port) = std::move(line);
  a.ier = a.sendints ? 7 : 5;
  a.Save_Offset = a.Save_Segment = 0;
  a.Open_Flag = 1;
  AsyncPollPort(port);
  reply_port = port;
  answer_second = -1;
  ConsoleSetReplySink(SendReply);
  return 1;
}

void Close(int port, bool full) {
  if (!AsyncPortValid(port) || !Async[port].Open_Flag) return;
  BufferDef& a = Async[port];
  AsyncUnpollPort(port);
  a.ier = 0;
  a.Open_Flag = 0;
  if (port == reply_port) {
    ConsoleSetReplySink(nullptr);
    reply_port = -1;
  }
  FreeRings(a);
  std::unique_ptr<Line>& line = AsyncPortLine(port);
  if (line) line->Close(full);
  line.reset();
}

}  // namespace

int AsyncOpenX(int port, long BaudRate, char Parity, int WordSize, int StopBits,
               unsigned BufferSize, unsigned SBufferSize) {
  return Open(false, port, BaudRate, Parity, WordSize, StopBits, BufferSize, SBufferSize);
}

int Async_Open(int port, long BaudRate, char Parity, int WordSize, int StopBits,
               unsigned BufferSize, unsigned SBufferSize) {
  return Open(true, port, BaudRate, Parity, WordSize, StopBits, BufferSize, SBufferSize);
}

void AsyncCloseX(int port) {
  Close(port, false);
}

void Async_Close(int port) {
  Close(port, true);
}
