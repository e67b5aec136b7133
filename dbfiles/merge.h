// Merging another player's data file into the universe, and taking a merge out again.
#pragma once

#include "dbfiles/dataformat.h"

struct MergeResult {
  int count = 0;          // sectors added
  bool bad_warp = false;  // the merge stopped at sector `sector` over warp `warp`
  int warp = 0, sector = 0;
};

// The slash command "M": with a number text beginning with '0' the undo, else the merge of a
// file the player names.
void MergeData();

// The rules themselves, on the universe in memory. other must describe NumSectors sectors.
MergeResult MergeApply(const DataImage& other);
// Takes every merged sector back to never seen; returns how many.
int MergeUndo();
