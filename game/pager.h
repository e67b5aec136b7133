// The "<More>" pause of a BBS: once page_lines lines have been written since the player's last
// key, further output is held behind "<More>" until a key is pressed; a page that is full but
// followed by nothing does not pause. page_lines 0 never pauses.
// A prompt or question is written whole: when the page is full before it, the pause comes
// before it starts, never between its lines (the helper answers a prompt as soon as it has
// read its first line, and a pause there would take the answer's first key).
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace game {

class Pager {
 public:
  explicit Pager(int page_lines) : page_lines_(page_lines) {}

  // Appends text to out, or holds it while a pause is pending.
  void Write(std::string_view text, std::string* out) { Put(text, false, out); }
  // A prompt or question: never split by a pause.
  void WriteWhole(std::string_view text, std::string* out) { Put(text, true, out); }
  bool Paused() const { return paused_; }
  // The player pressed a key: a new page begins; a pending pause is lifted.
  void Key(std::string* out);

 private:
  struct Piece {
    std::string text;
    bool whole;
  };
  void Put(std::string_view text, bool whole, std::string* out);
  bool Full() const { return page_lines_ > 0 && lines_ >= page_lines_; }
  void Pause(std::string_view rest, bool whole, std::string* out);

  int page_lines_;
  int lines_ = 0;
  bool paused_ = false;
  std::deque<Piece> held_;  // in order; the first is where the pause came
};

}  // namespace game
