// A question the game has asked and is waiting to have answered: one key, or a line of digits
// ended by Enter. While a question is open every key goes to it. Keys that a line cannot hold
// (letters at a number prompt) are ignored, as a BBS's number prompt ignores them.
// The answer runs once, after the question is closed, so it may ask the next question.
#pragma once

#include <functional>
#include <string>

namespace game {

class Dialog {
 public:
  using Answer = std::function<void(const std::string&)>;

  // The next key, upper-cased; Enter comes as "\r". echo: write the key and a line end.
  void AskKey(Answer answer, bool echo = true);
  // Digits until Enter (an empty line is ""); echoed as typed.
  void AskLine(Answer answer);
  bool Open() const { return static_cast<bool>(answer_); }
  // One key for the open question; echo text goes to *out.
  void Key(unsigned char c, std::string* out);
  void Close() { answer_ = nullptr; }

 private:
  enum class Kind { kKey, kLine };
  Kind kind_ = Kind::kKey;
  bool echo_ = true;
  std::string line_;
  Answer answer_;
};

}  // namespace game
