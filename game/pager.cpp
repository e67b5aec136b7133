// The pager. The "<More>" is taken back with a carriage return and blanks, not backspaces: the
// helper's graphics terminal drops received backspaces the player did not type.
#include "game/pager.h"

#include <algorithm>

namespace game {

void Pager::Put(std::string_view text, bool whole, std::string* out) {
  if (paused_) {
    held_.push_back({std::string(text), whole});
    return;
  }
  if (whole) {
    if (Full() && !text.empty()) {
      Pause(text, true, out);
      return;
    }
    out->append(text);
    lines_ += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (Full()) {
      Pause(text.substr(i), false, out);
      return;
    }
    *out += text[i];
    if (text[i] == '\n') ++lines_;
  }
}

void Pager::Pause(std::string_view rest, bool whole, std::string* out) {
  *out += "<More>";
  paused_ = true;
  held_.push_front({std::string(rest), whole});
}

void Pager::Key(std::string* out) {
  lines_ = 0;
  if (!paused_) return;
  *out += "\r      \r";
  paused_ = false;
  std::deque<Piece> held;
  held.swap(held_);
  while (!held.empty()) {
    Piece p = std::move(held.front());
    held.pop_front();
    Put(p.text, p.whole, out);
    if (paused_) {
      // The rest waits behind the new pause, after what that pause held back.
      for (Piece& q : held) held_.push_back(std::move(q));
      return;
    }
  }
}

}  // namespace game
