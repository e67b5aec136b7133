// The open question.
#include "game/dialog.h"

#include <cctype>

namespace game {
namespace {
constexpr size_t kMaxDigits = 6;
constexpr unsigned char kCr = 13, kBs = 8, kDel = 127;
}  // namespace

void Dialog::AskKey(Answer answer, bool echo) {
  kind_ = Kind::kKey;
  echo_ = echo;
  answer_ = std::move(answer);
}

void Dialog::AskLine(Answer answer) {
  kind_ = Kind::kLine;
  line_.clear();
  answer_ = std::move(answer);
}

void Dialog::Key(unsigned char c, std::string* out) {
  if (!answer_) return;
  std::string given;
  if (kind_ == Kind::kKey) {
    given = c == kCr ? std::string("\r") : std::string(1, static_cast<char>(std::toupper(c)));
    if (echo_ && c != kCr && c > ' ' && c < kDel) *out += given + "\r\n";
  } else if (std::isdigit(c)) {
    if (line_.size() < kMaxDigits) {
      line_ += static_cast<char>(c);
      *out += static_cast<char>(c);
    }
    return;
  } else if ((c == kBs || c == kDel) && !line_.empty()) {
    line_.pop_back();
    *out += "\b \b";
    return;
  } else if (c != kCr) {
    return;
  } else {
    given = line_;
    *out += "\r\n";
  }
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  answer(given);
}

}  // namespace game
