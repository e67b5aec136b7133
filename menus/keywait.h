// The menus' wait for the player: a key or a mouse click, whichever comes first.
#pragma once

// Blocks (in poll) until a key is waiting, which is left for the caller to read, or a mouse button
// has been released. True for a key, false for a click.
bool WaitKeyOrClick();
