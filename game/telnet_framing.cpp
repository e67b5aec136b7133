// The telnet decoder and encoder. Option replies follow the rule that keeps negotiation from
// looping: answer only a request that changes an option's state.
#include "game/telnet_framing.h"

namespace game {
namespace {

std::string Reply(uint8_t cmd, uint8_t opt) {
  return std::string{static_cast<char>(kTelnetIac), static_cast<char>(cmd), static_cast<char>(opt)};
}

bool WeOffer(uint8_t opt) {
  return opt == kTelnetOptEcho || opt == kTelnetOptSga;
}

}  // namespace

std::string TelnetDecoder::Start() {
  // Both options count as enabled before the client has answered, so its DO is taken as the
  // agreement and Option() stays silent. Left false, that DO would draw a second WILL.
  ours_[kTelnetOptEcho] = ours_[kTelnetOptSga] = true;
  return Reply(kTelnetWill, kTelnetOptEcho) + Reply(kTelnetWill, kTelnetOptSga);
}

void TelnetDecoder::Feed(const char* in, size_t n, std::string* data, std::string* replies) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = static_cast<uint8_t>(in[i]);
    switch (state_) {
      case State::kData:
        if (c == kTelnetIac)
          state_ = State::kIac;
        else
          DataByte(c, data);
        break;
      case State::kIac:
        // Data is the state to fall back to: a two-byte command such as IAC NOP ends here without
        // output, and only SB or an option command moves on from it.
        state_ = State::kData;
        if (c == kTelnetIac) {
          DataByte(c, data);
        } else if (c == kTelnetSb) {
          state_ = State::kSb;
        } else if (c >= kTelnetWill && c <= kTelnetDont) {
          // WILL, WONT, DO and DONT are the consecutive values 251 to 254, which the range test
          // relies on. The command is kept in a member because its option byte may come with the
          // next Feed().
          cmd_ = c;
          state_ = State::kOption;
        }
        break;
      case State::kOption:
        Option(cmd_, c, replies);
        state_ = State::kData;
        break;
      case State::kSb:
        if (c == kTelnetIac) state_ = State::kSbIac;
        break;
      case State::kSbIac:
        // Inside a subnegotiation only IAC SE ends it. A doubled IAC is payload and returns to
        // kSb, as does IAC before any other byte.
        state_ = c == kTelnetSe ? State::kData : State::kSb;
        break;
    }
  }
}

void TelnetDecoder::DataByte(uint8_t c, std::string* data) {
  bool after_cr = after_cr_;
  // The flag is renewed before the early return, so a CR swallows one byte at most: CR LF LF gives
  // CR LF, and CR CR LF gives CR CR.
  after_cr_ = c == '\r';
  if (after_cr && (c == 0 || c == '\n')) return;
  *data += static_cast<char>(c);
}

void TelnetDecoder::Option(uint8_t cmd, uint8_t opt, std::string* replies) {
  switch (cmd) {
    case kTelnetDo:
      if (WeOffer(opt) && !ours_[opt]) {
        ours_[opt] = true;
        *replies += Reply(kTelnetWill, opt);
      } else if (!WeOffer(opt)) {
        *replies += Reply(kTelnetWont, opt);
      }
      break;
    case kTelnetDont:
      // An option byte is always a valid index, as the tables have 256 entries. A DONT for an
      // option already off gets no answer.
      if (ours_[opt]) {
        ours_[opt] = false;
        *replies += Reply(kTelnetWont, opt);
      }
      break;
    case kTelnetWill:
      if (opt == kTelnetOptSga && !theirs_[opt]) {
        theirs_[opt] = true;
        *replies += Reply(kTelnetDo, opt);
      } else if (opt != kTelnetOptSga) {
        *replies += Reply(kTelnetDont, opt);
      }
      break;
    case kTelnetWont:
      if (theirs_[opt]) {
        theirs_[opt] = false;
        *replies += Reply(kTelnetDont, opt);
      }
      break;
  }
}

std::string TelnetEscape(const std::string& out) {
  std::string wire;
  wire.reserve(out.size() + 16);
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(out[i]);
    wire += static_cast<char>(c);
    if (c == kTelnetIac) wire += static_cast<char>(kTelnetIac);
    // A CR at the end of out counts as bare, since the next call's text is not known here. A
    // caller must therefore keep CR LF within one string.
    if (c == '\r' && (i + 1 == out.size() || out[i + 1] != '\n')) wire += '\0';
  }
  return wire;
}

}  // namespace game
