// Questions the game asks in the middle of a command: a line answered with Enter (a quantity,
// a sector), one key of a menu, or a pause until any key. While one is open, every key the
// session receives goes to it; the answer is handed to the command's continuation, which may
// ask the next question.
#pragma once

#include <functional>
#include <string>

namespace game {

class Dialog {
 public:
  using Emit = std::function<void(const std::string&)>;

  bool Active() const { return kind_ != Kind::kNone; }
  // The caller has written the question; the answer is what was typed before Enter.
  void AskLine(std::function<void(const std::string&)> done);
  // One printable key, handed on in upper case; with enter_too, Enter is a key too ('\r').
  void AskKey(std::function<void(char)> done, bool enter_too = false);
  void PressKey(std::function<void()> done);
  // One key from the player (Enter arrives as CR). Echoes through emit, as the BBS does.
  void Key(unsigned char c, const Emit& emit);

 private:
  enum class Kind { kNone, kLine, kKey, kPress };
  static constexpr size_t kMaxAnswer = 10;

  Kind kind_ = Kind::kNone;
  bool enter_too_ = false;
  std::string answer_;
  std::function<void(const std::string&)> on_line_;
  std::function<void(char)> on_key_;
  std::function<void()> on_press_;
};

}  // namespace game
