// Colours of the practice game's screens, as a door game sends them to an ANSI terminal. Every
// sequence ends in a letter, where the helper's receiver ends an escape sequence.
#pragma once

namespace game {

#define GAME_CSI "\x1b["
constexpr const char* kNormal = GAME_CSI "0m";
constexpr const char* kClear = GAME_CSI "0m" GAME_CSI "2J" GAME_CSI "H";
constexpr const char* kLabel = GAME_CSI "1;32m";    // the names of the display's lines
constexpr const char* kNumber = GAME_CSI "1;36m";   // sector numbers
constexpr const char* kText = GAME_CSI "0;32m";     // running text
constexpr const char* kName = GAME_CSI "1;33m";     // port and planet names
constexpr const char* kClass = GAME_CSI "0;36m";    // class texts
constexpr const char* kPrompt = GAME_CSI "1;35m";   // the command prompt
constexpr const char* kStatus = GAME_CSI "0;33m";   // energy, turns and time
constexpr const char* kWarning = GAME_CSI "1;31m";  // refusals
constexpr const char* kTitle = GAME_CSI "1;37m";    // headings
#undef GAME_CSI

}  // namespace game
