// Minimal telnet for the practice game's server side. The server offers ECHO and SGA (it echoes,
// and a BBS sends no go-aheads) and refuses every other option; subnegotiations and other
// commands are dropped. Incoming CR NUL and CR LF become a single CR (one Enter). Outgoing, IAC
// is doubled and a CR that does not start a line end is sent as CR NUL.
// The decoder keeps its state across Feed() calls, so a sequence split between two reads works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

enum TelnetByte : uint8_t {
  kTelnetSe = 240,
  kTelnetSb = 250,
  kTelnetWill = 251,
  kTelnetWont = 252,
  kTelnetDo = 253,
  kTelnetDont = 254,
  kTelnetIac = 255,
  kTelnetOptEcho = 1,
  kTelnetOptSga = 3,
};

class TelnetDecoder {
 public:
  // The offer sent when a client connects: IAC WILL ECHO, IAC WILL SGA.
  std::string Start();
  // Splits bytes from the client into data for the session and replies for the client.
  void Feed(const char* in, size_t n, std::string* data, std::string* replies);

 private:
  enum class State { kData, kIac, kOption, kSb, kSbIac };
  void Option(uint8_t cmd, uint8_t opt, std::string* replies);
  void DataByte(uint8_t c, std::string* data);

  State state_ = State::kData;
  uint8_t cmd_ = 0;
  bool after_cr_ = false;
  bool ours_[256] = {};    // options the server has enabled
  bool theirs_[256] = {};  // options the client has enabled
};

// The session's output as telnet data.
std::string TelnetEscape(const std::string& out);

}  // namespace game
