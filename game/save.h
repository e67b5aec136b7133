// The saved game: what a run of zvgame leaves for the next one, so that the player (and the
// helper's data file) go on where the last run ended. A text file, one entry a line:
//   "zvgame save 1", then "universe <seed> <sectors>", then the ship's sector, energy, probes,
//   ship, cargo and devices, the sectors the player has seen, the fighters left and sectors
//   avoided, the ports' stock after trades, the busted ports, the planets' owners and stores,
//   and the dangers still there.
// Each run is a new day: the turns and the time are the day's, not the last run's.
// A file that cannot be read whole is not used: it is moved aside to FILE.bad and a new game
// begins. Writing goes to FILE.tmp, then renames it over FILE, so a file is always whole.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class GameSession;

// The universe the saved text was played in; false when the text is no saved game.
bool SavedUniverse(const std::string& text, uint32_t* seed, int* sectors);

// Reads path into *text; false when it does not exist or cannot be read.
bool ReadSaveFile(const std::string& path, std::string* text);
// Writes text to path through a temporary file and a rename; false (and path untouched) on
// failure.
bool WriteSaveFile(const std::string& path, const std::string& text);

// Loads the game at path into the session, when there is one: true when it was loaded. A file
// that is there but cannot be loaded is moved aside (a message on standard error).
bool LoadGame(GameSession* session, const std::string& path);
// Saves the session at path; a failure is reported on standard error, and its reason ("path:
// why") left in *problem when asked for.
bool SaveGame(const GameSession& session, const std::string& path, std::string* problem = nullptr);

}  // namespace game
