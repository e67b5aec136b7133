// Hold helpers the screen handlers will own (see pending.cpp).
#pragma once

void GetCurrProduct();
void SetProductIndex();
#include <cstdint>
// Set by the port-line handler when the port can trade with what the holds carry.
extern int16_t TradePortOn;
