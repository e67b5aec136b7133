// A fixture for the file tests: a fresh current directory, clean program state, the test
// console and recorded process calls.
#pragma once
#include <gtest/gtest.h>

#include <string>

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string dir_;
  std::string old_dir_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Some row of the screen contains text.
bool ScreenHas(const std::string& text);
std::string ScreenText();
// A small explored universe in memory (NumSectors sectors, a few of them seen).
void MakeUniverse(int sectors);
// A data file of an older version (38 on) as that version wrote it: six sectors, the
// first a port "BSBSB" with stock 1, 2, 3 ... and landmarks 1, 2, 3 ... as far as the version
// holds them, CurrEnergy 777 and devices 1 and 8 where it holds them.
std::string OldDataFile(int version);
