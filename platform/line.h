// The byte source and sink behind the serial driver: a serial device (termios), a telnet
// connection over TCP, an SSH session, the practice game, or a scripted test peer.
//
// Reads never block. Every byte comes with the line status an 8250 would have shown for it
// (kLsrIdle when nothing went wrong; error bits as the UART sets them).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum : uint8_t {
  kLsrDataReady = 0x01,
  kLsrOverrun = 0x02,
  kLsrParity = 0x04,
  kLsrFraming = 0x08,
  kLsrBreak = 0x10,
  kLsrIdle = 0x60,  // transmitter holding and shift registers empty
};

struct LineByte {
  uint8_t c;
  uint8_t lsr;
};

// Modem-control lines of a serial device, kept behind an interface so that tests can fake what
// a pty lacks.
class ModemLines {
 public:
  virtual ~ModemLines() = default;
  virtual bool SetDtrRts(bool up) = 0;  // false when the device has no modem lines
  virtual bool DtrUp() = 0;
};

class Line {
 public:
  Line() = default;
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  virtual ~Line() = default;

  // Descriptor to poll for input, or -1.
  virtual int Fd() const = 0;
  // Takes up to max waiting bytes; 0 when none.
  virtual size_t Read(LineByte* out, size_t max) = 0;
  // Sends one byte, waiting at most timeout_ms for the device to take it. 0 sent, -1 not sent.
  virtual int Send(uint8_t c, int timeout_ms) = 0;
  // The peer has gone (hang-up, connection closed, game ended).
  virtual bool Gone() const = 0;
  // Light close keeps the modem lines up (the call survives the program); full close drops them.
  virtual void Close(bool full) = 0;
  // A modem call survives the program's end (a serial line closed lightly); a TCP connection
  // or a child process does not.
  virtual bool KeepsCallOnExit() const { return false; }
  // Human-readable description for messages ("/dev/ttyS0", "bbs.example:23", ...).
  virtual std::string Describe() const = 0;
};

struct SerialParams {
  bool full = false;  // full open: set speed and line format; light open keeps them
  long baud = 2400;
  char parity = 'N';
  int word_size = 8;
  int stop_bits = 1;
};

// The modem lines of a serial device through TIOCMBIS/TIOCMBIC/TIOCMGET; on a device without
// them (a pty: ENOTTY) both calls report false.
std::unique_ptr<ModemLines> LineModemLinesFd(int fd);

// Opens a serial device. On failure returns null and sets *error. Without a modem, the
// device's own modem lines are used (LineModemLinesFd).
std::unique_ptr<Line> LineOpenSerial(const std::string& path, const SerialParams& params,
                                     std::string* error,
                                     std::unique_ptr<ModemLines> modem = nullptr);
// Opens a telnet connection to host:port.
std::unique_ptr<Line> LineOpenTelnet(const std::string& host, const std::string& port,
                                     std::string* error);
// An SSH line's address, from "ssh://[user@]host[:port]" (an IPv6 host in brackets). What it
// leaves out (user empty, port 0) comes from the SSH configuration, else the login name and 22.
struct SshTarget {
  std::string user;
  std::string host;
  int port = 0;
};
// False with *error when where is not such an address.
bool LineParseSsh(const std::string& where, SshTarget* target, std::string* error);

// What the SSH line asks the player while it connects: a line of text (shown as typed, or not at
// all for a secret). Returns false when the player gave up (ESC, an abandon).
using LineAsk = std::function<bool(const std::string& prompt, bool echo, std::string* answer)>;
// Opens an SSH session with a shell on an 80x25 "ansi" pseudo-terminal. The host key is checked
// against ~/.ssh/known_hosts (~ is $HOME); an unknown host is asked about, a changed key refused.
std::unique_ptr<Line> LineOpenSsh(const SshTarget& target, const LineAsk& ask, std::string* error);

// Fuzz targets and tests: a telnet session over a connected non-blocking socket (one end of a
// socketpair), and a serial line over a descriptor already set up (a pipe of marked bytes)
// whose overrun counter is `overruns` (null: the device's TIOCGICOUNT). Both own the fd.
std::unique_ptr<Line> LineTelnetOverSocket(int fd, const std::string& name);
std::unique_ptr<Line> LineSerialOverFd(int fd, const std::string& name, bool parity,
                                       std::function<bool(uint32_t*)> overruns = nullptr);
// Starts the practice game (the program at game_path) as a child process and connects to it.
// The game gets game_args, then LinePracticeExtraArgs() (where it keeps its game between runs).
std::vector<std::string>& LinePracticeExtraArgs();
// What the practice game wrote to its standard error (why a save failed), kept for the
// helper's last messages; bounded to the newest few kilobytes.
std::string& LinePracticeSaid();
std::unique_ptr<Line> LineOpenPractice(const std::string& game_path,
                                       const std::vector<std::string>& game_args,
                                       std::string* error);

// A scripted peer for tests: bytes queued with Feed() are received in order; whatever is sent
// is recorded; an optional responder sees each sent byte and may feed an answer.
class ScriptLine : public Line {
 public:
  void Feed(const std::string& bytes, uint8_t lsr = kLsrIdle);
  const std::string& Sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  size_t Pending() const { return queue_.size() - pos_; }
  void SetResponder(std::function<void(ScriptLine&, uint8_t sent)> r) { responder_ = std::move(r); }
  void SetSendFails(bool fail) { send_fails_ = fail; }
  // The peer hangs up once everything fed so far has been received.
  void HangUp() { hung_up_ = true; }
  bool closed = false;
  bool closed_full = false;

  int Fd() const override { return -1; }
  size_t Read(LineByte* out, size_t max) override;
  int Send(uint8_t c, int timeout_ms) override;
  bool Gone() const override { return hung_up_ && Pending() == 0; }
  void Close(bool full) override;
  std::string Describe() const override { return "script"; }

 private:
  std::vector<LineByte> queue_;
  size_t pos_ = 0;
  std::string sent_;
  bool send_fails_ = false;
  bool hung_up_ = false;
  std::function<void(ScriptLine&, uint8_t)> responder_;
};
