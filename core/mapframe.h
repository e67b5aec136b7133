// The sector view at most once a frame: sector screens that arrive faster than frames are shown
// (a scan, a fast route, a burst of text) draw the window map and the readouts for the last one.
#pragma once

// A sector screen's view (the screens' sector view hook): drawn at once when a frame has passed
// since the last view, else it waits for the frame.
void MapFrameSector(int Sector);
// The main loop's turn: the waiting view is drawn once its frame is due, or at once when `idle`
// (the loop is about to sleep). Dropped when graphics mode has gone.
void MapFrameFlush(bool idle);
void MapFrameReset();
