// Writers of the port's screens.
#include "game/screen_trade.h"

#include "game/ansi.h"
#include "game/screen_info.h"

namespace game {

// Formats the lines of a visit to a port, from the trade table through the sell and buy questions
// to the closing summary. Stock, credits and limits arrive as arguments and are printed as given;
// checking answers and moving goods or money is left to the caller. Product numbers index this
// table, kProductNames, port.trade and the stock array alike, so all four must keep the same
// product order.
const int kProductPrice[kProducts] = {20, 30, 40, 80, 120, 60};

namespace {

// The max() leaves text longer than width whole, where resize() alone would cut it. "Buying"
// padded to 8 gains two blanks.
std::string Padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// The size test comes first because width - size is unsigned and would wrap for longer text.
// "2300" in width 6 gets two leading blanks.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// Expects stock to hold kProducts entries, indexed like port.trade.
std::string TradeScreen(const Port& port, const uint16_t* stock, long credits, int empty_holds) {
  std::string out = std::string("\r\n") + kTitle + "Outpost Trade Info  " + kName + port.name +
                    kText + ", class " + std::to_string(port.klass) + "\r\n\r\n" + kLabel +
                    " Product         Trade       Amount\r\n";
  for (int i = 0; i < kProducts; ++i) {
    // A zero entry means the port does not deal in the product, so it gets no line; of the others,
    // 'S' shows as Selling and any other value as Buying.
    if (!port.trade[i]) continue;
    out += std::string(" ") + kName + Padded(kProductNames[i], 16) + kText +
           Padded(port.trade[i] == 'S' ? "Selling" : "Buying", 8) + ": " + kNumber +
           RightAligned(std::to_string(stock[i]), 6) + "\r\n";
  }
  return out + "\r\n" + kText + "You have " + kNumber + Grouped(credits) + " " + kText +
         "credits and " + std::to_string(empty_holds) + " empty cargo holds.\r\n" + kNormal;
}

std::string PortMenu() {
  return std::string("\r\n") + kPrompt + "<T> Trade  <R> Rob  <Q> Quit   Selection >] " + kNormal;
}

std::string NoPortMessage() {
  return std::string("\r\n") + kWarning + "There is no outpost in this sector.\r\n" + kNormal;
}

std::string NoTradingMessage(const Port& port) {
  return std::string("\r\n") + kWarning + port.name + ": NO Trading with ships of your kind.\r\n" +
         kNormal;
}

std::string BustedMessage() {
  return std::string("\r\n") + kWarning + "Your BUSTED!  The outpost's guards catch you in the act.\r\n" +
         kNormal;
}

// hold_word is appended as a C string, so it must not be null.
std::string BustedPortMessage(const char* hold_word) {
  return std::string("\r\n") + kWarning + "Units of " + hold_word +
         " in holds: NO Trading with a thief.\r\n" + kNormal;
}

std::string NoTurnsForTradeMessage() {
  return std::string("\r\n") + kWarning + "You haven't Any Turns Left.\r\n" + kNormal;
}

// Takes the count left after the deduction; it subtracts nothing itself.
std::string TurnDeductedMessage(int turns_left) {
  return std::string(kText) + "One Turn Deducted, " + std::to_string(turns_left) +
         " turns left.\r\n" + kNormal;
}

std::string SellQuestion(int product, int most) {
  return std::string("\r\n") + kPrompt + "How many Units of " + kProductNames[product] +
         " do you wish to Sell [" + std::to_string(most) + "] ? " + kNormal;
}

std::string WeAreSellingLine() {
  return std::string("\r\n") + kText + "We are Selling these goods today.\r\n" + kNormal;
}

// The price shown is for one unit, straight from kProductPrice; most only fills the brackets and
// limits nothing here.
std::string BuyOffer(int product, int stock, int most) {
  return std::string("\r\n") + kName + kProductNames[product] + kText + ": " +
         std::to_string(stock) + " units at " + std::to_string(kProductPrice[product]) +
         " credits each.\r\n" + kPrompt + "How many Units of " + kProductNames[product] +
         " do you wish to Buy [" + std::to_string(most) + "] ? " + kNormal;
}

// credits is printed as passed, not worked out from amount and the price table.
std::string AgreedMessage(int amount, long credits, bool sold) {
  return std::string(kText) + "Agreed, " + std::to_string(amount) + " units " +
         (sold ? "sold for " : "bought for ") + Grouped(credits) + " credits.\r\n" + kNormal;
}

// Only exactly 1 drops the plural: "1 point", but "0 points".
std::string TradeEndMessage(int empty_holds, int experience_gained) {
  return std::string("\r\n") + kText + "Your holds have " + std::to_string(empty_holds) +
         " empty.\r\nThank you for your business.\r\nYour experience has increased by: " +
         std::to_string(experience_gained) + " point" + (experience_gained == 1 ? "" : "s") +
         ".\r\n" + kNormal;
}

}  // namespace game
