// Fuzzes the data-file reader: any bytes parse or are refused without touching memory outside
// the image, whatever parses writes a file that reads back to the same bytes, and every input
// is also read as the loader reads it, where a warp outside the universe is refused.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dbfiles/dataformat.h"

namespace {

void RoundTrip(const uint8_t* data, size_t size, bool check_warps) {
  DataImage image;
  DataError err;
  if (!DataParse(data, size, &image, &err, DataStop::All, check_warps)) return;
  const int n = image.h.NumSectors;
  if (check_warps) {
    for (int s = 1; s <= n; s++) {
      for (int16_t w : image.sectora[s].WarpTo) {
        if (w < -n || w > n) abort();
      }
    }
  }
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RoundTrip(data, size, true);   // as the loader reads it
  RoundTrip(data, size, false);  // as the merge reads it, checking warps itself
  return 0;
}
