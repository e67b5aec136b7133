// The font tests' own read of a gzip-compressed font file, independent of the readers under test.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<uint8_t> Gunzip(const std::string& path) {
  std::vector<uint8_t> out;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return out;
  uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return out;
}
