// The port's trade screen after "Outpost Trade Info": per product, in Product order, its name,
// "Buy" or "Sell", and the quantity after ":"; then the credits after "You have". A product the
// port does not list ends the scan at "You have", so later products are not read.
#include <algorithm>
#include <cstdint>

#include "comm/stream.h"
#include "db/state.h"
#include "gui/panels.h"
#include "screens/screens.h"

int OutpostTradeFcn(int Sector) {
  if (!ValidSector(Sector)) return 1;
  char* port = Sectors[Sector].PortType;
  for (int i = 0; i < MaxTypes; i++) {
    if (!LookFor(Product[i].Name, "You have")) {
      if (ch == 27) return 0;  // abandoned, not "You have"
      if (!GetLong(&Credits)) return 0;
      RefreshReadouts();
      return 1;
    }
    const int sells = LookFor("Sell", "Buy");
    if (!sells && ch == 27) return 0;
    port[i] = sells ? 'S' : 'B';
    port[6] = 0;
    int32_t quantity;
    if (!WaitFor(":")) return 0;
    if (GetLong(&quantity)) {
      // The record keeps 16 bits: a larger stock is stored as the largest it holds.
      const uint16_t q = static_cast<uint16_t>(std::clamp<int32_t>(quantity, 0, UINT16_MAX));
      Product[i].Quantity = q;
      Sectora[Sector].Quantities[i] = q;
    } else if (ch == 27) {
      return 0;
    }
  }
  return 1;
}
