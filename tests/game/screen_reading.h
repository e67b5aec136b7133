// Reading the game's output the way the helper does, for checking that the practice game's
// screens can be read: escape sequences dropped by the receiver's rule, and the number reader and
// warp-list loop of the helper's screen handlers.
#pragma once

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace game {

// An escape sequence ends at its first character from 'A' up other than '[', or at CR or LF.
inline std::string StripAnsi(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != 27) {
      out += in[i];
      continue;
    }
    while (++i < in.size()) {
      char c = in[i];
      if (c == '\r' || c == '\n' || (c >= 'A' && c != '[')) break;
    }
  }
  return out;
}

// The helper's number reader from text[*pos]; false on a character no number may hold. *end is
// the character that ended the number.
inline bool ReadNumber(const std::string& text, size_t* pos, long* value, char* end) {
  std::string digits;
  while (*pos < text.size()) {
    char c = text[(*pos)++];
    *end = c;
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && digits.empty())) {
      digits += c;
    } else if (std::strchr(" .,\r\n-*>\b%)]TM", c)) {
      if (!digits.empty()) break;
    } else if (std::islower(static_cast<unsigned char>(c))) {
      break;
    } else if (c != '(') {
      return false;
    }
  }
  *value = digits.empty() || digits == "-" ? 0 : std::stol(digits);
  return true;
}

// The number after the first `label` in text, or -1.
inline long NumberAfter(const std::string& text, const std::string& label, char* end = nullptr) {
  size_t pos = text.find(label);
  if (pos == std::string::npos) return -1;
  pos += label.size();
  long v = -1;
  char e = 0;
  if (!ReadNumber(text, &pos, &v, &e)) return -1;
  if (end) *end = e;
  return v;
}

// The warps the helper records from the first "Sector(s) :" line: it looks for a CR or a
// separator, then reads a number, until a number ends at the CR.
inline std::vector<int> HelperWarps(const std::string& text) {
  std::vector<int> warps;
  size_t pos = text.find("Sector(s) :");
  if (pos == std::string::npos) return warps;
  pos += 11;
  char last = ':';
  while (last != '\r') {
    size_t sep = text.find_first_of("\r-[*", pos);
    if (sep == std::string::npos || text[sep] == '\r') break;
    pos = sep + 1;
    long v = 0;
    if (!ReadNumber(text, &pos, &v, &last)) break;
    warps.push_back(static_cast<int>(v < 0 ? -v : v));
  }
  return warps;
}

}  // namespace game
