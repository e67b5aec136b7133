// The port's screens (command "P"). The trade screen lists the products the port deals in, in
// product order, each with "Buying" or "Selling" and its amount after a colon, then the
// player's credits after "You have":
//   "Outpost Trade Info  <name>, class 3"
//   " Mineral Ore     Selling :   2300"
//   "You have 25,000 credits and 50 empty cargo holds."
// The port menu ends in "Selection >] "; R robs the port, which busts the player. A trade ("T") deducts a turn ("One Turn Deducted"),
// asks "How many Units of <name> do you wish to Sell [n] ? " for the cargo the port buys, then
// after "We are Selling" offers each product it sells ("<name>: ..." and "... wish to Buy
// [n] ? "), and ends with "Your holds ...", "Thank you ..." and the experience gained after
// "increased by:". No line but an offer names a product, so the name tells which offer follows.
#pragma once

#include <string>

#include "game/universe.h"

namespace game {

extern const int kProductPrice[kProducts];

std::string TradeScreen(const Port& port, const uint16_t* stock, long credits, int empty_holds);
std::string PortMenu();
std::string NoPortMessage();
std::string NoTradingMessage(const Port& port);
std::string NoTurnsForTradeMessage();
// A robbery, and a trade refused afterwards. The refusal names the hold word after "Units of",
// so that the helper's reading of the holds ("Units of" and the word after it) stays right,
// and "NO Trading" ends the helper's trade where it waits for a product or a turn.
std::string BustedMessage();
std::string BustedPortMessage(const char* hold_word);
std::string TurnDeductedMessage(int turns_left);
std::string SellQuestion(int product, int most);
std::string WeAreSellingLine();
std::string BuyOffer(int product, int stock, int most);
std::string AgreedMessage(int amount, long credits, bool sold);
std::string TradeEndMessage(int empty_holds, int experience_gained);

}  // namespace game
