// The window map at most once a frame: sector screens that arrive faster than frames are shown
// (a scan, a fast route, a burst of text) draw the map of the last of them only.
#pragma once

// The sector screens' request for the window map (the screens' map hook). A route (Depth > 0)
// and a request a frame after the last map are drawn at once; others wait for the frame.
void MapFrameRequest(int Sector, int Depth);
// The main loop's turn: the waiting map is drawn once its frame is due, or at once when `idle`
// (the loop is about to sleep). Dropped when the window area no longer shows the map.
void MapFrameFlush(bool idle);
void MapFrameReset();
