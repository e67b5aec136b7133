// A helper session with test backends: the console grid with queued keys, virtual time, and a
// scripted peer on the game's line. Every module starts from its start values.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/line.h"

class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Feed(const std::string& bytes) { line->Feed(bytes); }
  const std::string& Sent() const { return line->Sent(); }
  void Keys(const std::string& keys);
  std::string Row(int y);
  // Runs main-loop passes until the peer and the keyboard have nothing left.
  void RunLoop();

  ScriptLine* line = nullptr;

 public:
  size_t line_pending() const { return line ? line->Pending() : 0; }
};

// Resets every module of the helper to its start values (no backends touched).
void ResetHelperState();
