// The example files that come with the program: they load, the configuration lists the data
// file, and they are what scripts/make_example writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbfiles/cfgformat.h"
#include "dbfiles/dataformat.h"
#include "filetest.h"

namespace {

// Has to be an absolute path, since the fixture changes the current directory before each test.
const std::string kSource = ZVH_SOURCE_DIR;

using ExampleFiles = FileTest;

TEST_F(ExampleFiles, LoadAndListEachOther) {
  const std::string cfg = ReadFile(kSource + "/EXAMPLE.CFG");
  CfgImage c{};
  CfgError cerr;
  ASSERT_TRUE(CfgParse(reinterpret_cast<const uint8_t*>(cfg.data()), cfg.size(), &c, &cerr))
      << cerr.what;
  // The blank at the end is part of the stored name, so it is compared too.
  EXPECT_EQ(std::string(c.FileNames[0]), "EXAMPLE.ZVH ");

  const std::string zvh = ReadFile(kSource + "/EXAMPLE.ZVH");
  DataImage d;
  DataError derr;
  ASSERT_TRUE(DataParse(reinterpret_cast<const uint8_t*>(zvh.data()), zvh.size(), &d, &derr))
      << derr.what;
  EXPECT_EQ(d.h.NumSectors, 1000);
  int explored = 0;
  // The comparison adds 1 for a sector whose port text isn't "une"; sector 0 is no real sector and
  // is skipped.
  for (int s = 1; s <= d.h.NumSectors; s++) explored += strcmp(d.sectors[s].PortType, "une") != 0;
  EXPECT_GT(explored, 100);
  EXPECT_LT(explored, 1000);
}

TEST_F(ExampleFiles, AreWhatTheToolWrites) {
  const std::string tool = std::string(ZVH_BINARY_DIR) + "/bin/make_example";
  // The tool writes into the fixture's temporary directory, which leaves the example files in the
  // source tree untouched for the comparison.
  ASSERT_EQ(system((tool + " " + dir_).c_str()), 0);
  for (const char* f : {"/EXAMPLE.CFG", "/EXAMPLE.ZVH"}) {
    EXPECT_EQ(ReadFile(dir_ + f), ReadFile(kSource + f)) << f;
  }
}

}  // namespace
