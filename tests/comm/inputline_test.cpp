// The value of a typed number: what atoi reads, but saturated instead of wrapped.
#include <gtest/gtest.h>

#include <climits>

#include "comm/inputline.h"
#include "db/state.h"
#include "support/harness.h"

namespace {

TEST(DecimalValueTest, ReadsTheLeadingNumberAndSaturates) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-12", -12},
      {"-0", 0},
      {"12:34", 12},
      {":5", 0},
      {"12abc", 12},
      {"abc", 0},
      {"- 5", 0},
      {"0000000000000000000042", 42},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"3000000000", INT_MAX},
      {"4294967297", INT_MAX},
      {"99999999999999999999", INT_MAX},
      {"-2147483647", -INT_MAX},
      {"-2147483648", -INT_MAX},  // the negation of every value is still an int
      {"-99999999999999999999", -INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << '"' << c.text << '"';
}

// A line of text keeps the characters from the blank to "z" and no more than asked for.
using InputLineTest = HelperTest;

TEST_F(InputLineTest, LineKeepsBlankToLowerZAndItsLength) {
  Keys("a{b|c}d~e\x01 z\r");
  EXPECT_EQ(GetInputLine(20), 1);
  EXPECT_STREQ(InputLine, "abcde z");
  Keys("123456\r");
  EXPECT_EQ(GetInputLine(4), 1);
  EXPECT_STREQ(InputLine, "1234");
  Keys("12\x1b");
  EXPECT_EQ(GetInputLine(4), 0);
}

}  // namespace
