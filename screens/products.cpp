// What the holds carry. CurrProduct holds a short product name ("Min" ... "Oth"), "Empty",
// "Colonists" or "unknown"; ProductIndex is its Product index, -1 empty, 9 colonists, 6 unknown.
#include <cstdio>
#include <cstring>

#include "comm/stream.h"
#include "db/state.h"
#include "screens/screens.h"

void GetCurrProduct() {
  char word[64];
  if (!GetString(word)) return;
  for (const PRODUCT& p : Product) {
    if (strncmp(word, p.Name, 4) == 0) {
      snprintf(CurrProduct, sizeof CurrProduct, "%s", p.CurrName);
      return;
    }
  }
  snprintf(CurrProduct, sizeof CurrProduct, "%.9s", word);
}

void SetProductIndex() {
  ProductIndex = MaxTypes;
  for (int i = 0; i < MaxTypes; i++) {
    if (strncmp(Product[i].CurrName, CurrProduct, 3) == 0) {
      ProductIndex = static_cast<int16_t>(i);
      break;
    }
  }
  if (CurrProduct[0] == 'E') ProductIndex = -1;
  if (CurrProduct[0] == 'C') ProductIndex = 9;
}
