// Makes the example files that come with the program: EXAMPLE.CFG, a configuration whose list
// names EXAMPLE.ZVH, and EXAMPLE.ZVH, the practice game's universe (seed 1, as `zvhelp
// --practice` plays it) with the sectors a ship would have seen on its first flights from
// sector 1. Deterministic: the same program writes the same bytes.
//
// Usage: make_example [DIRECTORY]   (the current directory by default)
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "dbfiles/cfgformat.h"
#include "dbfiles/dataformat.h"
#include "game/universe.h"
#include "platform/diskfile.h"

namespace {

constexpr uint32_t kSeed = 1;
constexpr int kExplored = 150;
constexpr int32_t kCreated = 1700000000;  // a fixed time, so that the files do not change

void SetNote(char* line, const char* text) {
  memset(line, ' ', 80);
  memcpy(line, text, strnlen(text, 80));
}

std::string ExampleConfiguration() {
  CfgImage c{};
  c.AnsiOn = 1;
  c.InstructionsOn = 0;  // straight to the game; /? shows the menu of commands
  c.AutoSaveOn = 1;
  c.Port = 1;
  c.CFGTime = kCreated;
  c.BugleOn = 1;
  c.ClickOn = 1;
  c.AdvancedOn = 1;
  c.ScrollLength = 20000;
  c.CommLength = 32000;
  c.SaveCfgOtherOn = 3;
  c.SlashChar = '/';
  for (auto& name : c.FileNames) memset(name, ' ', CfgNameWidth);
  memcpy(c.FileNames[0], "EXAMPLE.ZVH", 11);
  for (auto& line : c.Notes) SetNote(line, "");
  SetNote(c.Notes[0],
          "The example configuration of Zorvane Helper.  The helper reads it when there");
  SetNote(c.Notes[1], "is no ZVHELP.CFG and never writes it; run zvhsetup to make your own.");
  return CfgSerialise(c);
}

void PortText(const game::Universe& u, int s, char* out) {
  const int klass = u.PortClass(s);
  if (klass == game::kNoPort) {
    strcpy(out, "emt");
  } else if (klass == 0) {
    strcpy(out, "000");
  } else if (klass <= 8) {
    strcpy(out, game::kClassPattern[klass]);
  } else {
    static const char* const kSpecial[] = {"C09", "C10", "C11", "C12"};
    strcpy(out, kSpecial[klass - 9]);
  }
}

// The first kExplored sectors in the order a ship flying outwards from sector 1 meets them.
std::vector<int> FirstFlights(const game::Universe& u) {
  std::vector<int> order;
  std::vector<bool> seen(u.NumSectors() + 1, false);
  std::deque<int> next{1};
  seen[1] = true;
  while (!next.empty() && static_cast<int>(order.size()) < kExplored) {
    int s = next.front();
    next.pop_front();
    order.push_back(s);
    for (int i = 0; i < u.WarpCount(s); i++) {
      int w = u.Warp(s, i);
      if (!seen[w]) {
        seen[w] = true;
        next.push_back(w);
      }
    }
  }
  return order;
}

std::string ExampleData() {
  const game::Universe u = game::Generate(kSeed);
  const int n = u.NumSectors();
  DataHeader h{};
  h.NumSectors = static_cast<int16_t>(n);
  h.CurrSector = 1;
  h.BBSTime = kCreated;
  h.Sessions = 3;
  h.CurrTurns = 300;
  h.TurnBase = 100;
  h.CurrTypes = 3;
  h.ShipClass = 1;  // Explorer: 300 turns, 5000 energy, as the practice ship
  h.CurrTime = 60;
  h.CurrEnergy = 5000;
  strcpy(h.CurrProduct, "unknown");
  h.DeployNumbFighters = 1;
  h.DeployMode = 2;
  h.HaltCycle = 999;
  for (int l = 0; l < game::kLandmarks; l++) {
    h.LaneList[l] = static_cast<int16_t>(u.LandmarkSector(static_cast<game::Landmark>(l)));
  }

  std::vector<SECTORS> sectors(n + 1);
  std::vector<SECTORA> sectora(n + 1);
  for (auto& r : sectors) {
    strcpy(r.PortType, "une");
    strcpy(r.Notation, "   ");
    strcpy(r.Percentage, "   ");
  }
  for (int s : FirstFlights(u)) {
    SECTORS& r = sectors[s];
    PortText(u, s, r.PortType);
    r.Switch = ExploredSw;
    if (!u.Planets(s).empty()) r.Notation[0] = u.Planets(s)[0].klass;
    for (int i = 0; i < u.WarpCount(s) && i < MaxWarps; i++) {
      sectora[s].WarpTo[i] = static_cast<int16_t>(u.Warp(s, i));
    }
    if (const game::Port* p = u.PortAt(s); p && p->klass >= 1 && p->klass <= 8) {
      for (int i = 0; i < 3; i++) sectora[s].Quantities[i] = p->quantity[i];
    }
  }

  std::vector<char> notes(NoteLines(n) * 81, 0);
  for (int l = 0; l < NoteLines(n); l++) SetNote(&notes[l * 81], "");
  SetNote(&notes[0],
          "The example data file: the practice game's universe (zvhelp --practice), with");
  SetNote(&notes[81], "the sectors seen on the first flights outwards from sector 1.");
  std::string out;
  DataSerialise(h, sectors.data(), sectora.data(), notes.data(), &out);
  return out;
}

bool Save(const std::string& path, const std::string& bytes) {
  std::string error;
  if (FileSaveAtomic(path, bytes, &error)) return true;
  fprintf(stderr, "make_example: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  bool ok = Save(dir + "/EXAMPLE.CFG", ExampleConfiguration());
  ok = Save(dir + "/EXAMPLE.ZVH", ExampleData()) && ok;
  return ok ? 0 : 1;
}
