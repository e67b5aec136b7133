// The connecting line's questions on the console: what the answer holds, what the screen shows
// of it (nothing of a secret), and ESC giving up.
#include "comm/lineask.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/harness.h"

namespace {

class LineAskTest : public HelperTest {};

TEST_F(LineAskTest, AnswersShownOnlyWhenEchoed) {
  struct Case {
    const char* keys;
    bool echo;
    bool given;
    const char* answer;
    const char* row;  // the prompt's row afterwards
  } cases[] = {
      {"yes\r", true, true, "yes", "Q? yes"},
      {"yez\b\bes\r", true, true, "yes", "Q? yes"},
      {"hunter2\r", false, true, "hunter2", "Q?"},
      {"ab\b\b\bc\r", false, true, "c", "Q?"},  // a backspace too many changes nothing
      {"\r", false, true, "", "Q?"},
      {"secret\x1b", false, false, "", "Q?"},
      {"no", true, false, "", "Q? no"},  // the keys run out: the test console gives ESC
  };
  for (const Case& c : cases) {
    clrscr();
    Keys(c.keys);
    std::string answer = "old";
    EXPECT_EQ(ConsoleLineAsk("Q? ", c.echo, &answer), c.given) << c.keys;
    EXPECT_EQ(answer, c.answer) << c.keys;
    EXPECT_EQ(Row(1), c.row) << c.keys;
    EXPECT_EQ(wherey(), 2) << "the next text starts on a new line";
  }
}

TEST_F(LineAskTest, PromptLinesEndInCarriageReturnAndLineFeed) {
  clrscr();
  Keys("\r");
  std::string answer;
  ConsoleLineAsk("Password for\nthe BBS:\r\nEnter: ", false, &answer);
  EXPECT_EQ(Row(1), "Password for");
  EXPECT_EQ(Row(2), "the BBS:");
  EXPECT_EQ(Row(3), "Enter:");
}

}  // namespace
