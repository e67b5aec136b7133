// MergeData: sectors another player has seen and this player has not come in marked MergedSw;
// sectors the player has seen are never changed (apart from DrainedSw, which follows the newer
// robbery). The undo takes every MergedSw sector back to never seen.
//
// The other file is read by its own version, as the loader reads; a file of another universe
// size, a newer version, one older than the loader reads, or a damaged one is refused before
// any sector changes.
#include "dbfiles/merge.h"

#include <cstring>
#include <string>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/diskfile.h"

namespace {

void JoinWarps(int16_t* own, const int16_t* other) {
  for (int i = 0; i < MaxWarps && other[i] != 0; i++) {
    bool known = false;
    for (int k = 0; k < MaxWarps; k++) known = known || own[k] == other[i];
    if (known) continue;
    for (int k = 0; k < MaxWarps; k++) {
      if (own[k] == 0) {
        own[k] = other[i];
        break;
      }
    }
  }
}

// The merge file's name as typed, made a path: ".ZVH" when the name has no extension, the
// current directory when it names none.
std::string MergePath(const char* typed) {
  std::string name = typed;
  const size_t base = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
  if (!name.empty() && name.find('.', base) == std::string::npos) name += ".ZVH";
  return name.find('/') != std::string::npos ? name : "./" + name;
}

bool Refused(const DataError& err, const std::string& path) {
  switch (err.fault) {
    case DataFault::None:
      return false;
    case DataFault::NotZvh:
      Printf("\n\nMerge file is not a Zorvane Helper file. \n");
      break;
    case DataFault::Newer:
      Printf("\n\nMerge code not updated for this version. \n");
      break;
    case DataFault::Older:
      Printf("\n\nMerge from file must first be used with later release. \n");
      break;
    default:
      Printff("\n\nMerge file %s is damaged: %s. \n", path.c_str(), err.what.c_str());
      break;
  }
  return true;
}

}  // namespace

MergeResult MergeApply(const DataImage& other) {
  MergeResult result;
  DoInitOneWays = 1;  // warp lists change, and a stopped merge keeps what it did
  for (int j = 1; j <= NumSectors; j++) {
    const SECTORS& theirs = other.sectors[j];
    int16_t warps[MaxWarps];
    for (int i = 0; i < MaxWarps; i++) {
      int16_t w = other.sectora[j].WarpTo[i];
      if (w > NumSectors) {
        result.bad_warp = true;
        result.warp = w;
        result.sector = j;
        return result;
      }
      warps[i] = w < 0 ? 0 : w;
    }
    SECTORS& mine = Sectors[j];
    if (mine.RobDay < theirs.RobDay) {
      mine.Switch = static_cast<uint8_t>((mine.Switch & ~DrainedSw) | (theirs.Switch & DrainedSw));
    }
    if (strcmp(mine.PortType, "une") != 0) continue;
    if (strcmp(theirs.PortType, "une") != 0) {
      result.count++;
      mine.Switch |= MergedSw | ExploredSw;
      strcpy(mine.PortType, theirs.PortType);
      memcpy(mine.Percentage, theirs.Percentage, sizeof mine.Percentage);
      memcpy(Sectora[j].Quantities, other.sectora[j].Quantities, sizeof Sectora[j].Quantities);
      memcpy(Sectora[j].WarpTo, warps, sizeof warps);
    } else {
      JoinWarps(Sectora[j].WarpTo, warps);
    }
  }
  return result;
}

int MergeUndo() {
  int count = 0;
  DoInitOneWays = 1;
  for (int s = 1; s <= NumSectors; s++) {
    if (!(Sectors[s].Switch & MergedSw)) continue;
    count++;
    Sectors[s].Switch &= static_cast<uint8_t>(~(MergedSw | ExploredSw));
    strcpy(Sectors[s].PortType, "une");
    memset(Sectora[s].WarpTo, 0, sizeof Sectora[s].WarpTo);
  }
  return count;
}

void MergeData() {
  if (InputLine[0] == '0') {
    Printff("\n\n%d sectors have had warp to and port information removed.\n\n", MergeUndo());
    return;
  }
  ClearScreen();
  gotoxy(1, 17);
  AnsiPrint("1;32m");
  Printf("\nEnter the merge filename.  If no directory path is specified the current ");
  Printf("directory will be used.  If no extension is specified .ZVH will be used.\n");
  AnsiPrint("1;37m");
  if (!GetInputLine(MaxInputLine - 1)) return;

  const std::string path = MergePath(InputLine);
  std::string bytes, reason;
  if (FileReadAll(path, DataMaxBytes, &bytes, &reason) != FileReadResult::Ok) {
    Printff("\n\nUnable to open merge file using %s \nas path and filename. \n", path.c_str());
    return;
  }
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  DataImage other;
  DataError err;
  DataParse(data, bytes.size(), &other, &err, DataStop::Header, false);
  if (Refused(err, path)) return;
  if (other.h.NumSectors != NumSectors) {
    Printf("\n\nNumber of sectors in files are different. Can not merge. \n");
    return;
  }
  DataParse(data, bytes.size(), &other, &err, DataStop::All, false);
  if (Refused(err, path)) return;

  MergeResult result = MergeApply(other);
  if (result.bad_warp) {
    Printff("Bad warp to number %d for sector %d.  Press any key.", result.warp, result.sector);
    getch();
    return;
  }
  Printff("\n\n%d sectors have had warp to and port information added.\n", result.count);
}
