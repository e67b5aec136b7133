// The GoogleTest fixture's small helpers.
#include "support/harness.h"

#include "platform/console.h"

void HelperTest::Keys(const std::string& keys) { ConsolePushKeys(keys); }
std::string HelperTest::Row(int y) { return ConsoleRowText(y); }
