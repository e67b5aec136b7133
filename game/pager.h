// The "<More>" pause of a BBS: once page_lines lines have been written since the player's last
// key, further output is held behind "<More>" until a key is pressed; a page that is full but
// followed by nothing does not pause. page_lines 0 never pauses.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Pager {
 public:
  explicit Pager(int page_lines) : page_lines_(page_lines) {}

  // Appends text to out, or holds it while a pause is pending.
  void Write(std::string_view text, std::string* out);
  bool Paused() const { return paused_; }
  // The player pressed a key: a new page begins; a pending pause is lifted.
  void Key(std::string* out);

 private:
  int page_lines_;
  int lines_ = 0;
  bool paused_ = false;
  std::string held_;
};

}  // namespace game
