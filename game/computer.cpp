// Writers of the computer's prompt, menu and reports.
#include "game/computer.h"

#include <cstdio>

#include "game/ansi.h"

namespace game {
namespace {

// Builds the computer's texts and returns them as strings, so the caller decides when they are
// shown and nothing is kept between calls. Both reports start with Heading, walk the sectors from
// 1 upward, skip those whose flag is off, and line up their numbers with Column.
std::string Column(int value) {
  char text[16];
  // The longest int, -2147483648, takes 11 characters and fits; a value of six or more characters
  // leaves no blank before it.
  snprintf(text, sizeof text, "%6d", value);
  return text;
}

std::string Heading(const char* what, const std::string& clock_text) {
  return std::string("\r\n") + kTitle + what + ", as of " + clock_text + "\r\n" + kText;
}

}  // namespace

std::string ComputerActivated() {
  return std::string("\r\n") + kTitle + "<Computer activated>\r\n";
}

std::string ComputerPrompt() {
  return std::string("\r\n") + kPrompt + "Computer:> " + kNormal;
}

std::string ComputerDeactivated() {
  return std::string("\r\n") + kTitle + "<Computer deactivated>\r\n" + kNormal;
}

std::string ComputerHelp() {
  return std::string("\r\n") + kTitle + "<Computer commands>\r\n" + kText +
         "  I  Interrogation mode: reports of known sectors and ports\r\n"
         "  ?  Show this list\r\n"
         "  Q  Leave the computer\r\n" +
         kNormal;
}

std::string InterrogationMenu() {
  return std::string("\r\n") + kTitle + "<Interrogation Mode>\r\n" + kText +
         "  1  Known sectors and their warps\r\n"
         "  2  Known ports and their stock\r\n"
         "  0  Leave interrogation\r\n" +
         kNormal;
}

std::string InterrogationPrompt() {
  return std::string("\r\n") + kPrompt + "Interrogation Command [1,2,0] : " + kNormal;
}

std::string KnownSectorsReport(const Universe& u, const std::vector<bool>& known,
                               const std::string& clock_text) {
  std::string out = Heading("Known sectors and their warps", clock_text);
  // known needs NumSectors() + 1 entries, since known[s] is read up to NumSectors() itself.
  for (int s = 1; s <= u.NumSectors(); ++s) {
    if (!known[s]) continue;
    out += Column(s);
    // Warp is asked only for indexes below WarpCount; a sector with warps 3 and 12 gives 3, 12,
    // then zeros.
    for (int i = 0; i < kMaxWarps; ++i) out += Column(i < u.WarpCount(s) ? u.Warp(s, i) : 0);
    out += "\r\n";
  }
  return out + kNormal;
}

std::string KnownPortsReport(const Universe& u, const std::vector<bool>& known,
                             const std::string& clock_text) {
  std::string out = Heading("Known ports and their stock", clock_text);
  for (int s = 1; s <= u.NumSectors(); ++s) {
    const Port* p = u.PortAt(s);
    if (!known[s] || !p) continue;
    out += Column(s) + Column(p->klass);
    for (int i = 0; i < 5; ++i) {
      int q = p->quantity[i];
      // A quantity of 300 prints as 300 or -300; a quantity of 0 looks the same as a product not
      // traded.
      out += Column(p->trade[i] == 'S' ? q : p->trade[i] == 'B' ? -q : 0);
    }
    out += "\r\n";
  }
  return out + kNormal;
}

}  // namespace game
