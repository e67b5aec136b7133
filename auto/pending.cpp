// Stand-ins for the hold helpers that the screen handlers will own, until they are merged; the
// trading routines and the "Units of" trigger call them.
#include <cstring>

#include "auto/pending.h"
#include "comm/stream.h"
#include "db/state.h"

void GetCurrProduct() {
  char word[64];
  if (!GetString(word)) return;
  strncpy(CurrProduct, word, sizeof CurrProduct - 1);
  CurrProduct[sizeof CurrProduct - 1] = 0;
  for (const PRODUCT& p : Product)
    if (strncmp(CurrProduct, p.Name, 4) == 0) strcpy(CurrProduct, p.CurrName);
}

void SetProductIndex() {
  ProductIndex = 6;
  for (int i = 0; i < MaxTypes; i++)
    if (strncmp(Product[i].CurrName, CurrProduct, 3) == 0) {
      ProductIndex = static_cast<int16_t>(i);
      break;
    }
  if (CurrProduct[0] == 'E') ProductIndex = -1;
  if (CurrProduct[0] == 'C') ProductIndex = 9;
}

int16_t TradePortOn;
