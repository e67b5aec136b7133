// GoogleTest fixture over the test session of support/session.h.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

// Gives every test its own session, opened before and closed after it, with the scripted line at
// hand to feed bytes in and read what was sent.
class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    line = OpenTestSession();
    ASSERT_NE(line, nullptr);
  }
  void TearDown() override { CloseTestSession(); }

  void Feed(const std::string& bytes) { line->Feed(bytes); }
  const std::string& Sent() const { return line->Sent(); }
  void Keys(const std::string& keys);
  std::string Row(int y);
  void RunLoop() { RunSession(); }

  ScriptLine* line = nullptr;
};
