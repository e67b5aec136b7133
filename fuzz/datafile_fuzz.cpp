// Fuzzes the data-file reader: any bytes parse or are refused without touching memory outside
// the image, and whatever parses writes a file that reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dbfiles/dataformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataImage image;
  DataError err;
  const bool check_warps = size > 0 && (data[0] & 1);
  if (!DataParse(data, size, &image, &err, DataStop::All, check_warps)) return 0;
  std::string first;
  DataSerialise(image.h, image.sectors.data(), image.sectora.data(), image.notes.data(), &first);
  DataImage again;
  if (!DataParse(reinterpret_cast<const uint8_t*>(first.data()), first.size(), &again, &err,
                 DataStop::All, check_warps)) {
    abort();
  }
  std::string second;
  DataSerialise(again.h, again.sectors.data(), again.sectora.data(), again.notes.data(), &second);
  if (second != first) abort();
  return 0;
}
