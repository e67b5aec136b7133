// Support for the menu tests: a fixture with colour output on, named extended keys in key
// scripts, and a snapshot of the screen taken when a screen waits for a key with none left.
#pragma once
#include <string>

#include "platform/console.h"
#include "support/harness.h"

class MenusTest : public HelperTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Keys with "{Del}", "{Ins}", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{Up}", "{Down}",
  // "{Left}", "{Right}" for the extended keys.
  void Type(const std::string& keys);
  // The screen as it stood when the program first waited for a key after the script ran out.
  std::string ShotRow(int y) const;
  int ShotAttr(int x, int y) const;
  bool ShotTaken() const;
  void NewShot();  // the next idle wait takes another snapshot
};

// PC attributes of the SGR colours the program uses (bright foreground on black).
enum : int {
  kBrightRed = 0x0C,
  kBrightGreen = 0x0A,
  kBrightYellow = 0x0E,
  kBrightBlue = 0x09,
  kBrightMagenta = 0x0D,
  kBrightCyan = 0x0B,
  kBrightWhite = 0x0F,
  kWhite = 0x07,
  kYellowOnBlue = 0x1E
};
