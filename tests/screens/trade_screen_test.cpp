// The port's trade screen and the product the holds carry ("Units of", SetProductIndex).
#include <cstring>

#include "screen_test.h"
#include "screens/screens.h"

namespace {

using TradeScreen = ScreenTest;

// Wraps the product lines in the heading and the credits line that surround them on a real screen.
// The credits come last, so a test can tell whether the scan got that far.
std::string Trade(const std::string& lines, const std::string& credits = "12,345") {
  return "\r\nOutpost Trade Info  Test Port, class 3\r\n\r\n Product   Trade   Amount\r\n" + lines +
         "\r\nYou have " + credits + " credits and 50 empty cargo holds.\r\n";
}

TEST_F(TradeScreen, ThreeProductsThenTheCredits) {
  CurrSector = 15;
  strcpy(Sectors[15].PortType, "SBB");
  Show(
      Trade(" Mineral Ore   Selling :  2300\r\n Farming Prd   Buying  :   180\r\n"
            " Industrials   Buying  : 70000\r\n"));
  EXPECT_EQ(PortType(15), "SBB");
  EXPECT_EQ(Sectora[15].Quantities[0], 2300);
  EXPECT_EQ(Sectora[15].Quantities[1], 180);
  EXPECT_EQ(Sectora[15].Quantities[2], 65535);  // 70000 is the most 16 bits hold, not 4464
  EXPECT_EQ(Product[2].Quantity, 65535);
  EXPECT_EQ(Sectora[15].Quantities[3], 0);
  EXPECT_EQ(Credits, 12345);
}

TEST_F(TradeScreen, SixProductsFillEveryLetter) {
  CurrSector = 16;
  // Only three letters are known beforehand; Firearms, Spice and Other add S, B and S, making
  // BBBSBS.
  strcpy(Sectors[16].PortType, "BBB");
  Credits = 77;
  Show(
      Trade(" Mineral Ore Buying : 1\r\n Farming Prd Buying : 2\r\n Industrials Buying : 3\r\n"
            " Firearms Selling : 4\r\n Spice Buying : 5\r\n Other Selling : 6\r\n"));
  EXPECT_EQ(PortType(16), "BBBSBS");
  EXPECT_EQ(Sectora[16].Quantities[5], 6);
  EXPECT_EQ(Credits, 77);  // after the sixth product the credits are not read
}

// Firearms, the fourth product, is absent, so the Spice line after it is not taken: its quantity
// stays 0 and the port type keeps three letters. The credits line is still read.
TEST_F(TradeScreen, AMissingProductEndsTheScan) {
  CurrSector = 17;
  strcpy(Sectors[17].PortType, "SSB");
  Show(
      Trade(" Mineral Ore Selling : 10\r\n Farming Prd Selling : 20\r\n Industrials Buying : 30\r\n"
            " Spice Selling : 50\r\n",
            "900"));
  EXPECT_EQ(PortType(17), "SSB");
  EXPECT_EQ(Sectora[17].Quantities[4], 0);
  EXPECT_EQ(Credits, 900);
}

TEST_F(TradeScreen, SpecialPortsAreNotRead) {
  CurrSector = 18;
  strcpy(Sectors[18].PortType, "C10");
  // Differs from the 12,345 that Trade() prints by default, so an unchanged 5 shows that the
  // credits line was ignored too.
  Credits = 5;
  Show(Trade(" Mineral Ore Selling : 10\r\n"));
  EXPECT_EQ(PortType(18), "C10");
  EXPECT_EQ(Credits, 5);
}

// Buying or taking stores the product and selling or leaving stores "Empty". Known goods get a
// short word, such as Spc for Spice, while other names are kept up to nine characters.
TEST_F(TradeScreen, UnitsOfNamesWhatTheHoldsWillCarry) {
  struct {
    const char* before;
    const char* question;
    const char* after;
  } cases[] = {
      {"Empty", "How many Units of Mineral Ore do you wish to Buy [50] ? ", "Min"},
      {"Empty", "How many Units of Spice do you wish to Buy [50] ? ", "Spc"},
      {"Ind", "How many Units of Industrials do you wish to Sell [50] ? ", "Empty"},
      {"Empty", "How many Units of Colonists do you want to take [50] ? ", "Colonists"},
      {"Col", "How many Units of Colonists do you want to leave [50] ? ", "Empty"},
      {"Empty", "Units of Gizmotronics to swipe ", "Gizmotron"},  // cut to fit
  };
  for (auto& c : cases) {
    strcpy(CurrProduct, c.before);
    Show(c.question);
    EXPECT_STREQ(CurrProduct, c.after) << c.question;
  }
}

// Goods map to 0 through 5 in the order of the trade screen. Empty holds give -1, both spellings
// of colonists give 9, and any other text, even an empty one, gives 6.
TEST_F(TradeScreen, ProductIndexOfTheHolds) {
  struct {
    const char* product;
    int16_t index;
  } cases[] = {{"Min", 0},       {"Oth", 5}, {"Spc", 4},     {"Empty", -1},
               {"Colonists", 9}, {"Col", 9}, {"unknown", 6}, {"", 6}};
  for (auto& c : cases) {
    strcpy(CurrProduct, c.product);
    SetProductIndex();
    EXPECT_EQ(ProductIndex, c.index) << c.product;
  }
}

}  // namespace
