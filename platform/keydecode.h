// Host terminal input to the PC's key codes. The decoder does no I/O: its owner feeds the bytes
// read from the terminal with the time they arrived, and receives keys (an extended key as 0
// then its scan code) and mouse clicks through the sink.
#pragma once
#include <cstddef>
#include <cstdint>

struct KeyDecoderSink {
  void (*key)(void* ctx, uint8_t byte);
  void (*mouse)(void* ctx, int button, bool pressed, int col, int row);  // 1-based cells
  void* ctx;
};

class KeyDecoder {
 public:
  static constexpr int kEscWaitMs = 50;  // a lone ESC is an ESC with nothing after it this long

  explicit constexpr KeyDecoder(KeyDecoderSink sink) : sink_(sink) {}
  void Feed(const uint8_t* data, size_t len, int64_t now_ms);
  void Tick(int64_t now_ms);            // delivers a lone ESC whose time has come
  int PendingMs(int64_t now_ms) const;  // until that ESC is due, or -1
  void Reset();

 private:
  enum State : uint8_t { kGround, kEsc, kCsi, kSs3, kLinuxF, kX10, kUtf8 };
  static constexpr int kMaxParams = 8;

  void Step(uint8_t c);
  void Ground(uint8_t c);
  void Escape(uint8_t c);
  void Csi(uint8_t c);
  void CsiFinal(uint8_t final);
  void Ss3(uint8_t c);
  void LinuxF(uint8_t c);
  void X10(uint8_t c);
  void Utf8(uint8_t c);
  void StartCsi();
  void Key(uint8_t b) { sink_.key(sink_.ctx, b); }
  void Extended(int scan);
  void Mouse(int button_code, bool pressed, int col, int row);

  KeyDecoderSink sink_;
  State state_ = kGround;
  int64_t esc_at_ = 0;  // when the pending ESC arrived
  int64_t now_ = 0;
  int param_[kMaxParams] = {};
  int n_ = 0;             // index of the parameter being read
  int csi_len_ = 0;       // bytes after ESC [
  char marker_ = 0;       // a private marker such as '<'
  bool foreign_ = false;  // an intermediate byte or a misplaced marker
  uint8_t x10_[3] = {};
  int x10_n_ = 0;
  int x10_button_ = -1;  // the button an X10 release belongs to
  uint32_t utf8_ = 0;
  int utf8_need_ = 0;
};
