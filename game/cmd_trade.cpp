// Ports: the trade report ("Outpost Trade Info"), the port's menu, and a trade. A trade costs a
// turn; the port first buys what the holds carry of the products it buys, then offers each
// product it sells, always proposing the most that fits in brackets. A port pays a quarter over
// the product's price and sells a quarter under it. Special ports (classes 0 and 9 to 12) and
// ports that have caught the player robbing them have NO Trading.
#include <algorithm>
#include <cstdio>

#include "game/play.h"

namespace game {
namespace {

const long kPrice[kProducts] = {20, 30, 40, 80, 120, 60};
const char* const kHoldWords[kItems] = {"Min", "Frm", "Ind", "Arm", "Spc", "Oth", "Col"};

std::string N(long n) {
  return std::to_string(n);
}

// 12,345
std::string Grouped(long n) {
  std::string digits = N(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool Special(int klass) {
  return klass == 0 || klass >= 9;
}

long PortPays(int i) {
  return kPrice[i] + kPrice[i] / 4;
}
long PortAsks(int i) {
  return kPrice[i] - kPrice[i] / 4;
}

}  // namespace

void Play::CmdPort() {
  const Port* port = u_.PortAt(*sector_);
  if (!port) {
    emit_("\r\nThere is no outpost in this sector.\r\n");
    Prompt();
    return;
  }
  std::string text = "\r\nOutpost Trade Info for " + port->name + ", class " + N(port->klass);
  if (port->klass >= 1 && port->klass <= 8)
    text += std::string(" (") + kClassPattern[port->klass] + ")";
  text += "\r\n\r\n";
  const uint16_t* stock = world_.PortStock(*sector_);
  bool any = false;
  for (int i = 0; i < kProducts && !Special(port->klass); ++i) {
    if (!port->trade[i]) continue;
    any = true;
    char line[80];
    snprintf(line, sizeof line, "%-12s  %-7s : %s\r\n", kProductNames[i],
             port->trade[i] == 'B' ? "Buying" : "Selling", Grouped(stock[i]).c_str());
    text += line;
  }
  if (!any) text += "This outpost does not trade in goods.\r\n";
  text += "\r\nYou have " + Grouped(ship_.credits) + " credits and " + N(ship_.Free()) +
          " empty holds.\r\n";
  emit_(text);
  PortMenu();
}

void Play::PortMenu() {
  emit_("\r\n<T>rade, <R>ob, <Q>uit  [Selection >] ");
  dialog_.AskKey([this](const std::string& key) {
    if (key == "T") {
      Trade();
    } else if (key == "R") {
      world_.Bust(*sector_);
      emit_("\r\nYour BUSTED!  The outpost's guards catch you in the act.\r\n");
      Prompt();
    } else if (key == "Q") {
      Prompt();
    } else {
      PortMenu();
    }
  });
}

void Play::Trade() {
  if (status_->turns <= 0) {
    emit_("\r\nYou don't have Any Turns Left.\r\n");
    Prompt();
    return;
  }
  const Port* port = u_.PortAt(*sector_);
  if (Special(port->klass) || world_.Busted(*sector_)) {
    // The hold word keeps the helper's idea of the holds when it reads "Units of".
    int held = kItems;
    for (int i = 0; i < kItems && held == kItems; ++i)
      if (ship_.cargo[i]) held = i;
    emit_(std::string("\r\nUnits of ") + (held == kItems ? "Empty" : kHoldWords[held]) +
          " in holds: NO Trading here.\r\n");
    Prompt();
    return;
  }
  --status_->turns;
  trade_units_ = 0;
  emit_("\r\nOne Turn Deducted, " + N(status_->turns) + " turns left.\r\n");
  SellOffers(0);
}

// Offers to buy product i and the ones after it that the holds carry.
void Play::SellOffers(int i) {
  const Port* port = u_.PortAt(*sector_);
  uint16_t* stock = world_.PortStock(*sector_);
  for (; i < kProducts; ++i) {
    long offer = std::min<long>(ship_.cargo[i], stock[i]);
    if (port->trade[i] != 'B' || offer <= 0) continue;
    emit_(std::string("How many Units of ") + kProductNames[i] + " do you wish to Sell [" +
          N(offer) + "] ? ");
    dialog_.AskLine([this, i, offer](const std::string& answer) {
      long n = std::clamp(answer.empty() ? offer : std::stol(answer), 0L, offer);
      ship_.cargo[i] -= static_cast<int>(n);
      world_.PortStock(*sector_)[i] -= static_cast<uint16_t>(n);
      ship_.credits += n * PortPays(i);
      trade_units_ += static_cast<int>(n);
      emit_("Sold " + N(n) + " units for " + Grouped(n * PortPays(i)) + " credits.\r\n");
      SellOffers(i + 1);
    });
    return;
  }
  bool sells = std::any_of(port->trade, port->trade + kProducts, [](char t) { return t == 'S'; });
  if (!sells) {
    emit_("\r\nYour holds now carry " + N(ship_.Used()) + " of " + N(ship_.holds) + ".\r\n");
    TradeDone();
    return;
  }
  emit_("\r\nWe are Selling:\r\n");
  BuyOffers(0);
}

// Offers product i and the ones after it that the port sells.
void Play::BuyOffers(int i) {
  const Port* port = u_.PortAt(*sector_);
  uint16_t* stock = world_.PortStock(*sector_);
  for (; i < kProducts; ++i) {
    long offer =
        std::min<long>({static_cast<long>(ship_.Free()), stock[i], ship_.credits / PortAsks(i)});
    if (port->trade[i] != 'S' || offer <= 0) continue;
    emit_(std::string("How many Units of ") + kProductNames[i] + " do you wish to Buy [" +
          N(offer) + "] ? ");
    dialog_.AskLine([this, i, offer](const std::string& answer) {
      long n = std::clamp(answer.empty() ? offer : std::stol(answer), 0L, offer);
      ship_.cargo[i] += static_cast<int>(n);
      world_.PortStock(*sector_)[i] -= static_cast<uint16_t>(n);
      ship_.credits -= n * PortAsks(i);
      trade_units_ += static_cast<int>(n);
      if (n) emit_("Bought " + N(n) + " units for " + Grouped(n * PortAsks(i)) + " credits.\r\n");
      BuyOffers(i + 1);
    });
    return;
  }
  TradeDone();
}

void Play::TradeDone() {
  emit_("\r\nThank you for your business.\r\n");
  if (trade_units_ > 0) {
    long gained = 1 + trade_units_ / 10;
    ship_.experience += gained;
    emit_("Experience increased by: " + N(gained) + " points.\r\n");
  }
  Prompt();
}

}  // namespace game
