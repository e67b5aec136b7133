// Small universes for the tests: warps written straight into the database's sectors, and the
// key poll that lets a search waiting on ESC end.
#pragma once
#include <cstdint>

#include "db/state.h"

// A warp from `from` to `to` in its first free slot (none when every slot is taken).
inline void AddWarp(int from, int to) {
  int16_t* w = Sectora[from].WarpTo;
  for (int i = 0; i < MaxWarps; i++) {
    if (w[i] <= 0) {
      w[i] = static_cast<int16_t>(to);
      return;
    }
  }
}

// A warp each way.
inline void Link(int a, int b) {
  AddWarp(a, b);
  AddWarp(b, a);
}

// For ConsoleSetExhaustedHook: one key poll in 20000 gives up, as ESC would.
inline bool GiveUpNowAndThen() {
  static unsigned polls;
  return ++polls % 20000 == 0;
}
