// Writing and reading the saved game. Reading goes over the text twice: once to check every
// entry, once to apply them, so that a damaged file changes nothing.
#include "game/save.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/session.h"

namespace game {
namespace {

// Turns a session into lines of text and back, and moves that text to and from disk. SavedText
// writes the session's own entries and has World::SaveEntries add the world's; RestoreEntry reads
// them and hands the keys it doesn't handle to World::LoadEntry. Writer and reader share no table
// of the format, so a change to an entry has to be made on both sides. SavedUniverse needs no
// session and reads just the seed and size.
const char kMagic[] = "zvgame save 1";

// The whole-number values of an entry, each within [lo, hi]; false on anything else.
bool Numbers(const std::string& values, std::vector<long long>* out, size_t count, long long lo,
             long long hi) {
  std::istringstream in(values);
  out->clear();
  long long v = 0;
  while (in >> v) {
    if (v < lo || v > hi) return false;
    out->push_back(v);
  }
  // The loop also ends at a word that is no number, and eof tells that apart from having read
  // everything: "5 x" is refused. A count of 0 accepts however many values there are.
  return in.eof() && (count == 0 || out->size() == count);
}

// A name kept to the end of its line: printable, not empty, short.
bool Name(const std::string& values) {
  if (values.empty() || values.size() > 40) return false;
  // Without the cast, bytes of 128 and up would be negative where char is signed, and accented
  // letters would be refused as control characters.
  for (char c : values)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) return false;
  return true;
}

std::string Line(const std::string& key, const std::vector<long long>& values) {
  std::string out = key;
  for (long long v : values) out += " " + std::to_string(v);
  return out + "\n";
}

// Splits "key values" lines; false when the text does not start as a saved game.
bool Entries(const std::string& text, std::vector<std::pair<std::string, std::string>>* out) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) return false;
  while (std::getline(in, line)) {
    // A line without a blank becomes a key with empty values, because substr up to npos takes the
    // whole line. Only the first blank splits, so a name may hold more of them.
    size_t blank = line.find(' ');
    out->push_back(
        {line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)});
  }
  return true;
}

// Upper limit for most numbers in the file. It fits a 32-bit int, so the casts to int and long
// below keep the value.
constexpr long long kBig = 2000000000;

}  // namespace

// The universe entry has to be the first after the magic line. The outputs are written only when
// both numbers have passed, so on false the caller's values are unchanged.
bool SavedUniverse(const std::string& text, uint32_t* seed, int* sectors) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<long long> v;
  if (!Entries(text, &entries) || entries.empty() || entries[0].first != "universe" ||
      !Numbers(entries[0].second, &v, 2, 0, 4294967295LL) || v[1] < kMinSectors ||
      v[1] > kMaxSectors)
    return false;
  *seed = static_cast<uint32_t>(v[0]);
  *sectors = static_cast<int>(v[1]);
  return true;
}

std::string GameSession::SavedText() const {
  std::string out = std::string(kMagic) + "\n";
  out += Line("universe", {u_.Seed(), u_.NumSectors()});
  out += Line("sector", {sector_});
  out += Line("energy", {status_.energy});
  out += Line("probes", {probes_});
  const Ship& s = ship_;
  // RestoreEntry picks these twelve values by their position, so a value added here needs the same
  // place and a new count there.
  out += Line("ship", {s.experience, s.disposition, s.hyper_drive, s.holds, s.cargo, s.cargo_amount,
                       s.fighters, s.mines, s.disruptors, s.shields, s.scanner, s.credits});
  out += "rank " + s.rank + "\n";
  out += "class " + s.ship_class + "\n";
  // Devices must come after the ship entry, because applying that entry empties the device list.
  for (const std::string& d : s.devices) out += "device " + d + "\n";
  for (int k = 1; k <= u_.NumSectors(); ++k)
    if (known_[k]) out += Line("known", {k});
  for (const auto& [k, d] : deployed_) out += Line("deployed", {k, d.count, d.mode});
  for (int k : avoided_) out += Line("avoided", {k});
  for (const auto& [k, q] : stock_) out += Line("stock", {k, q[0], q[1], q[2], q[3], q[4], q[5]});
  play_->WorldNow().SaveEntries(&out);
  return out;
}

// Checks one entry and, with commit set, applies it; each branch finishes its checks before it
// assigns. The universe entry changes nothing: it only has to match the seed and size this session
// already has.
bool GameSession::RestoreEntry(const std::string& key, const std::string& values, bool commit) {
  std::vector<long long> v;
  const int n = u_.NumSectors();
  if (key == "universe")
    return Numbers(values, &v, 2, 0, 4294967295LL) && v[0] == u_.Seed() && v[1] == n;
  if (key == "sector") {
    if (!Numbers(values, &v, 1, 1, n)) return false;
    if (commit) sector_ = static_cast<int>(v[0]);
  } else if (key == "energy") {
    if (!Numbers(values, &v, 1, 0, kBig)) return false;
    if (commit) status_.energy = static_cast<long>(v[0]);
  } else if (key == "probes") {
    if (!Numbers(values, &v, 1, 0, 1000)) return false;
    if (commit) probes_ = static_cast<int>(v[0]);
  } else if (key == "ship") {
    if (!Numbers(values, &v, 12, -kBig, kBig)) return false;
    const long long holds = v[3], cargo = v[4], amount = v[5];
    // Cargo kind and amount must agree: no cargo goes with 0, a kind with at least 1. With 50
    // holds, an amount of 20 passes and 60 is refused.
    if (v[2] < 0 || v[2] > 1 || holds < 1 || holds > 100000 || cargo < kNoCargo ||
        cargo > kColonists || amount < 0 || amount > holds || (cargo == kNoCargo) != (amount == 0))
      return false;
    // The range above lets numbers be negative for the sake of experience and disposition; these
    // six may not be.
    for (int i : {6, 7, 8, 9, 10, 11})
      if (v[i] < 0) return false;
    if (commit) {
      ship_.experience = static_cast<long>(v[0]);
      ship_.disposition = static_cast<long>(v[1]);
      ship_.hyper_drive = v[2] != 0;
      ship_.holds = static_cast<int>(holds);
      ship_.cargo = static_cast<int>(cargo);
      ship_.cargo_amount = static_cast<int>(amount);
      ship_.fighters = static_cast<long>(v[6]);
      ship_.mines = static_cast<int>(v[7]);
      ship_.disruptors = static_cast<int>(v[8]);
      ship_.shields = static_cast<int>(v[9]);
      ship_.scanner = static_cast<int>(v[10]);
      ship_.credits = static_cast<long>(v[11]);
      ship_.devices.clear();  // the device entries follow
    }
  } else if (key == "rank" || key == "class" || key == "device") {
    if (!Name(values)) return false;
    if (commit) {
      if (key == "rank") ship_.rank = values;
      if (key == "class") ship_.ship_class = values;
      if (key == "device") ship_.devices.push_back(values);
    }
  } else if (key == "known") {
    if (!Numbers(values, &v, 1, 1, n)) return false;
    if (commit) known_[v[0]] = true;
  } else if (key == "deployed") {
    // The shared range starts at 0 for the mode's sake, so sector and count are checked again for
    // at least 1. The mode must stay below kFighterModes because the fighters list uses it as an
    // index.
    if (!Numbers(values, &v, 3, 0, kBig) || v[0] < 1 || v[0] > n || v[1] < 1 ||
        v[2] >= kFighterModes)
      return false;
    if (commit)
      deployed_[static_cast<int>(v[0])] = {static_cast<long>(v[1]), static_cast<int>(v[2])};
  } else if (key == "avoided") {
    if (!Numbers(values, &v, 1, 1, n)) return false;
    if (commit) avoided_.insert(static_cast<int>(v[0]));
  } else if (key == "stock") {
    // The limit of 65535 is what lets each amount fit the uint16_t it is stored in.
    if (!Numbers(values, &v, 1 + kProducts, 0, 65535) || v[0] < 1 || v[0] > n) return false;
    if (commit) {
      auto& q = stock_[static_cast<int>(v[0])];
      for (int i = 0; i < kProducts; ++i) q[i] = static_cast<uint16_t>(v[1 + i]);
    }
  } else {
    // The world refuses keys it doesn't know either, so a single stray line rejects the whole
    // text.
    return play_->WorldNow().LoadEntry(key, values, commit);
  }
  return true;
}

bool GameSession::Restore(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (!Entries(text, &entries) || entries.empty() || entries[0].first != "universe") return false;
  for (const auto& [key, values] : entries)
    if (!RestoreEntry(key, values, false)) return false;
  std::fill(known_.begin(), known_.end(), false);
  deployed_.clear();
  avoided_.clear();
  stock_.clear();
  play_->WorldNow().ClearDangers();
  for (const auto& [key, values] : entries) RestoreEntry(key, values, true);
  if (energy_allowance_ >= 0) status_.energy = energy_allowance_;  // a new day's, as the turns
  known_[sector_] = true;
  return true;
}

void World::SaveEntries(std::string* out) const {
  for (int s : busted_) *out += Line("busted", {s});
  for (const PlanetState& p : planets_) {
    std::vector<long long> v = {p.number, static_cast<int>(p.owner), p.energy};
    for (long st : p.stock) v.push_back(st);
    *out += Line("planet", v);
  }
  // Sectors with a count of 0 are left out; LoadEntry demands at least 1 and would refuse them.
  for (auto [s, n] : enemy_fighters_)
    if (n > 0) *out += Line("enemy", {s, n});
  for (auto [s, n] : mines_)
    if (n > 0) *out += Line("mines", {s, n});
  for (const auto& [s, ship] : ships_) {
    std::string line = Line("enemyship", {s, ship.strength, ship.initial});
    // Line ends in a newline; turning it into a blank lets the name follow, as in "enemyship 12 40
    // 50 Raven".
    line.back() = ' ';
    *out += line + ship.name + "\n";
  }
}

// Planets are not touched: SaveEntries writes every one of them, and loading overwrites each by
// its number.
void World::ClearDangers() {
  busted_.clear();
  enemy_fighters_.clear();
  ships_.clear();
  mines_.clear();
}

bool World::LoadEntry(const std::string& key, const std::string& values, bool commit) {
  std::vector<long long> v;
  const int n = u_.NumSectors();
  if (key == "busted") {
    if (!Numbers(values, &v, 1, 1, n)) return false;
    if (commit) busted_.insert(static_cast<int>(v[0]));
  } else if (key == "planet") {
    // The values are number, owner and energy, then one store for each index from 0 to kColonists.
    // Planet numbers start at 1, so planet 1 is at index 0.
    if (!Numbers(values, &v, 3 + kColonists + 1, 0, kBig) || v[0] < 1 ||
        v[0] > static_cast<long long>(planets_.size()) || v[1] > static_cast<int>(Owner::kPublic))
      return false;
    if (commit) {
      PlanetState& p = planets_[v[0] - 1];
      p.owner = static_cast<Owner>(v[1]);
      p.energy = static_cast<long>(v[2]);
      for (int i = 0; i <= kColonists; ++i) p.stock[i] = static_cast<long>(v[3 + i]);
    }
  } else if (key == "enemy" || key == "mines") {
    if (!Numbers(values, &v, 2, 1, kBig) || v[0] > n) return false;
    if (commit)
      (key == "enemy" ? enemy_fighters_ : mines_)[static_cast<int>(v[0])] = static_cast<int>(v[1]);
  } else if (key == "enemyship") {
    // Finds the start of the name, just after the third blank. In "12 40 50 Raven" that is index
    // 9: the part before it holds the three numbers, the rest is the name, blanks included. With
    // fewer than three blanks the name comes out empty and the entry is refused.
    size_t name = 0;
    for (int blanks = 0; name < values.size() && blanks < 3; ++name)
      if (values[name] == ' ') ++blanks;
    if (!Numbers(values.substr(0, name), &v, 3, 1, kBig) || v[0] > n || !Name(values.substr(name)))
      return false;
    if (commit)
      ships_[static_cast<int>(v[0])] = {values.substr(name), static_cast<int>(v[1]),
                                        static_cast<int>(v[2])};
  } else {
    return false;
  }
  return true;
}

bool ReadSaveFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  // An empty file counts as read; Restore then refuses its text for lack of the magic line.
  if (in.bad()) return false;
  *text = all.str();
  return true;
}

bool WriteSaveFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = fclose(f) == 0 && ok;
  if (ok && rename(tmp.c_str(), path.c_str()) == 0) return true;
  const int why = errno;
  unlink(tmp.c_str());
  errno = why;
  return false;
}

bool LoadGame(GameSession* session, const std::string& path) {
  std::string text;
  if (!ReadSaveFile(path, &text)) return false;
  if (session->Restore(text)) return true;
  const std::string aside = path + ".bad";
  // Moved out of the way of the next save, which would otherwise replace it.
  rename(path.c_str(), aside.c_str());
  fprintf(stderr, "zvgame: %s is not a saved game of this universe; it is now %s\n", path.c_str(),
          aside.c_str());
  return false;
}

bool SaveGame(const GameSession& session, const std::string& path, std::string* problem) {
  if (WriteSaveFile(path, session.SavedText())) return true;
  const std::string why = path + ": " + strerror(errno);
  fprintf(stderr, "zvgame: cannot save the game to %s\n", why.c_str());
  if (problem) *problem = why;
  return false;
}

}  // namespace game
