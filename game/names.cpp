// Syllable tables for port and planet names.
#include "game/names.h"

#include <iterator>

namespace game {
namespace {

// Makes names by drawing table entries from the caller's Rng: a head and a tail form the stem, and
// a third pick adds the port kind or planet suffix. Changing a table's size or order changes the
// names a seed gives.
const char* const kHeads[] = {"Al",  "Bar", "Cor", "Del", "Eri", "Fen", "Gal", "Hyd", "Ix",
                              "Jor", "Kal", "Lum", "Mir", "Nov", "Ori", "Pol", "Qua", "Ros",
                              "Sol", "Tau", "Ur",  "Veg", "Wol", "Xen", "Yar", "Zed"};
const char* const kTails[] = {"a", "on", "is", "ar", "ex", "ia", "um", "or", "ine", "ath"};
const char* const kPortKinds[] = {"Depot",  "Exchange", "Trading Post", "Station",
                                  "Market", "Outpost",  "Bazaar",       "Warehouse"};
// Suffixes bring their own leading blank, because MakePlanetName joins them on directly.
const char* const kPlanetSuffixes[] = {"", " I", " II", " III", " IV", " V", " Prime", " Minor"};

template <size_t N>
const char* Pick(Rng& rng, const char* const (&table)[N]) {
  return table[rng.Below(static_cast<int>(N))];
}

std::string Stem(Rng& rng) {
  return std::string(Pick(rng, kHeads)) + Pick(rng, kTails);
}

}  // namespace

std::string MakePortName(Rng& rng) {
  // 26 heads, 10 tails and 8 kinds allow 2080 names; repeats are not checked for.
  return Stem(rng) + " " + Pick(rng, kPortKinds);
}

std::string MakePlanetName(Rng& rng) {
  return Stem(rng) + Pick(rng, kPlanetSuffixes);
}

}  // namespace game
