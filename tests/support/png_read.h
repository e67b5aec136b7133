// Reading a palette PNG back for the screenshot tests: its size, format, palette and indices.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct Png {
  int width = 0, height = 0, colorType = -1, depth = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;  // one byte a pixel, rows in order
};

bool ReadPng(const std::string& path, Png* out);

// The two palette PNGs hold the same indices and palette; else where the first pixel differs.
testing::AssertionResult SameIndices(const std::string& golden, const std::string& shot);
