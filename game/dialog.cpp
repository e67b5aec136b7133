// The open question's key handling. The continuation is moved out before it runs, so that it
// can open the next question.
#include "game/dialog.h"

#include <cctype>
#include <utility>

namespace game {

// Holds one open question at a time: the asking methods set kind_ and store a continuation, and
// Key feeds the player's keys to it until it is answered. Asking again before that replaces the
// open question. Key sets kind_ back to kNone before it runs the continuation; doing so afterwards
// would close a question the continuation had just opened.
void Dialog::AskLine(std::function<void(const std::string&)> done) {
  kind_ = Kind::kLine;
  answer_.clear();
  on_line_ = std::move(done);
}

void Dialog::AskKey(std::function<void(char)> done, bool enter_too) {
  kind_ = Kind::kKey;
  enter_too_ = enter_too;
  on_key_ = std::move(done);
}

void Dialog::PressKey(std::function<void()> done) {
  kind_ = Kind::kPress;
  on_press_ = std::move(done);
}

void Dialog::Key(unsigned char c, const Emit& emit) {
  switch (kind_) {
    case Kind::kNone:
      return;
    case Kind::kPress: {
      kind_ = Kind::kNone;
      emit("\r\n");
      auto done = std::move(on_press_);
      done();
      return;
    }
    case Kind::kKey: {
      if (c == 13 && enter_too_) {
        kind_ = Kind::kNone;
        emit("\r\n");
        auto done = std::move(on_key_);
        done('\r');
        return;
      }
      // Blanks, control keys and codes from 127 up are dropped without an echo, as is Enter
      // without enter_too; the question stays open.
      if (c <= ' ' || c >= 127) return;
      kind_ = Kind::kNone;
      char key = static_cast<char>(std::toupper(c));
      emit(std::string(1, key) + "\r\n");
      auto done = std::move(on_key_);
      done(key);
      return;
    }
    case Kind::kLine:
      if (c == 13) {
        kind_ = Kind::kNone;
        emit("\r\n");
        auto done = std::move(on_line_);
        // done gets answer_ itself by reference, and AskLine clears it, so a continuation must
        // finish with its argument before asking for another line.
        done(answer_);
      } else if ((c == 8 || c == 127) && !answer_.empty()) {
        answer_.pop_back();
        emit("\b \b");
      } else if (std::isalnum(c) && answer_.size() < kMaxAnswer) {
        answer_ += static_cast<char>(c);
        emit(std::string(1, static_cast<char>(c)));
      }
      return;
  }
}

}  // namespace game
