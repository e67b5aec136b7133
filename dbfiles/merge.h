// Merging another player's data file into the universe.
#pragma once

void MergeData();
