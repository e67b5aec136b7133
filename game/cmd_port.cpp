// Docking at a port: the trade screen, the port menu, a robbery and a trade. A trade sells the
// cargo when the port buys it, then offers each product the port sells while the holds have room
// (one kind of cargo at a time). The ports' stock changes only in this session's copy.
#include <algorithm>

#include "game/answer.h"
#include "game/screen_trade.h"
#include "game/session.h"

namespace game {
namespace {

bool SellsAnything(const Port& port) {
  return std::find(port.trade, port.trade + kProducts, 'S') != port.trade + kProducts;
}

// What the player gets for a unit sold: a fifth over the port's selling price.
long SalePrice(int product) {
  return kProductPrice[product] * 6L / 5;
}

}  // namespace

uint16_t* GameSession::Stock(int s) {
  auto it = stock_.find(s);
  if (it == stock_.end()) {
    std::array<uint16_t, kProducts> copy;
    std::copy(u_.At(s).port.quantity, u_.At(s).port.quantity + kProducts, copy.begin());
    it = stock_.emplace(s, copy).first;
  }
  return it->second.data();
}

uint16_t GameSession::PortStock(int s, int product) const {
  auto it = stock_.find(s);
  return it != stock_.end() ? it->second[product] : u_.At(s).port.quantity[product];
}

void GameSession::CmdPort() {
  const Port* port = u_.PortAt(sector_);
  if (!port) {
    Emit(NoPortMessage());
    Prompt();
  } else if (port->klass == 0 || port->klass > 8) {
    Emit(NoTradingMessage(*port));
    Prompt();
  } else {
    Emit(TradeScreen(*port, Stock(sector_), ship_.credits, ship_.EmptyHolds()));
    AskPortMenu(*port);
  }
}

void GameSession::AskPortMenu(const Port& port) {
  Ask(PortMenu());
  dialog_.AskKey([this, &port](char key) {
    if (key == 'T')
      Trade(port);
    else if (key == 'R')
      Rob();
    else if (key == 'Q')
      Prompt();
    else
      AskPortMenu(port);
  });
}

// The guards are always awake: a robbery busts the player, and the port trades no more.
void GameSession::Rob() {
  play_->WorldNow().Bust(sector_);
  Emit(BustedMessage());
  Prompt();
}

void GameSession::Trade(const Port& port) {
  if (status_.turns <= 0) {
    Emit(NoTurnsForTradeMessage());
    Prompt();
    return;
  }
  if (play_->WorldNow().Busted(sector_)) {
    Emit(BustedPortMessage(ship_.cargo == kNoCargo ? "Empty" : kHoldWords[ship_.cargo]));
    Prompt();
    return;
  }
  --status_.turns;
  Emit(TurnDeductedMessage(status_.turns));
  SellStep(port);
}

void GameSession::SellStep(const Port& port) {
  const int p = ship_.cargo;
  uint16_t* stock = Stock(sector_);
  if (p < 0 || p >= kProducts || port.trade[p] != 'B' || ship_.cargo_amount <= 0 || !stock[p]) {
    AfterSell(port);
    return;
  }
  const int most = std::min<int>(ship_.cargo_amount, stock[p]);
  Ask(SellQuestion(p, most));
  dialog_.AskLine([this, &port, p, most](const std::string& answer) {
    const int n =
        static_cast<int>(std::clamp(TypedNumber(answer, most), 0L, static_cast<long>(most)));
    if (n > 0) {
      const long paid = n * SalePrice(p);
      ship_.credits += paid;
      ship_.cargo_amount -= n;
      if (ship_.cargo_amount == 0) ship_.cargo = kNoCargo;
      Stock(sector_)[p] -= static_cast<uint16_t>(n);
      Emit(AgreedMessage(n, paid, true));
    }
    AfterSell(port);
  });
}

void GameSession::AfterSell(const Port& port) {
  if (!SellsAnything(port)) {
    EndTrade();
    return;
  }
  Emit(WeAreSellingLine());
  BuyStep(port, 0);
}

void GameSession::BuyStep(const Port& port, int from) {
  uint16_t* stock = Stock(sector_);
  for (int i = from; i < kProducts; ++i) {
    if (port.trade[i] != 'S' || !stock[i]) continue;
    if (ship_.cargo != kNoCargo && ship_.cargo != i) continue;
    const long most = std::min<long>(
        {static_cast<long>(ship_.EmptyHolds()), stock[i], ship_.credits / kProductPrice[i]});
    if (most <= 0) continue;
    Ask(BuyOffer(i, stock[i], static_cast<int>(most)));
    dialog_.AskLine([this, &port, i, most](const std::string& answer) {
      const int n = static_cast<int>(std::clamp(TypedNumber(answer, most), 0L, most));
      if (n > 0) {
        const long cost = static_cast<long>(n) * kProductPrice[i];
        ship_.credits -= cost;
        ship_.cargo = i;
        ship_.cargo_amount += n;
        Stock(sector_)[i] -= static_cast<uint16_t>(n);
        Emit(AgreedMessage(n, cost, false));
      }
      BuyStep(port, i + 1);
    });
    return;
  }
  EndTrade();
}

void GameSession::EndTrade() {
  ship_.experience += 1;
  Emit(TradeEndMessage(ship_.EmptyHolds(), 1));
  Prompt();
}

}  // namespace game
