// Fuzzes the configuration reader: any bytes parse or are refused without touching memory
// outside the image, and whatever parses writes a file that reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dbfiles/cfgformat.h"

namespace {
// The reader keeps the settings of groups a file lacks, so it starts from valid ones, as the
// programs' own start values are.
CfgImage Defaults() {
  CfgImage c{};
  c.SlashChar = '/';
  for (auto& n : c.FileNames) memset(n, ' ', CfgNameWidth);
  memset(c.Notes, 'n', sizeof c.Notes);
  return c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CfgImage image = Defaults();
  CfgError err;
  if (!CfgParse(data, size, &image, &err)) return 0;
  const std::string first = CfgSerialise(image);
  CfgImage again = Defaults();
  if (!CfgParse(reinterpret_cast<const uint8_t*>(first.data()), first.size(), &again, &err)) {
    abort();
  }
  if (CfgSerialise(again) != first) abort();
  return 0;
}
