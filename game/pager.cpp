// The pager. The "<More>" is taken back with a carriage return and blanks, not backspaces: the
// helper's graphics terminal drops received backspaces the player did not type.
#include "game/pager.h"

namespace game {

void Pager::Write(std::string_view text, std::string* out) {
  if (paused_) {
    held_.append(text);
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (page_lines_ > 0 && lines_ >= page_lines_) {
      *out += "<More>";
      paused_ = true;
      held_.assign(text.substr(i));
      return;
    }
    *out += text[i];
    if (text[i] == '\n') ++lines_;
  }
}

void Pager::Key(std::string* out) {
  lines_ = 0;
  if (!paused_) return;
  *out += "\r      \r";
  paused_ = false;
  std::string held;
  held.swap(held_);
  Write(held, out);
}

}  // namespace game
