// PC screen fonts (PSF version 1, as the Linux console keeps them): 8-pixel-wide bitmap glyphs,
// one byte per row, 256 or 512 of them, with the optional Unicode table that names each glyph.
// Read from .psf or .psf.gz files at run time; the parser trusts nothing in the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PsfFont {
  int height = 0;                              // rows per glyph, one byte each, bit 7 leftmost
  int count = 0;                               // glyphs: 256 or 512
  std::vector<uint8_t> bitmaps;                // count * height bytes
  std::vector<std::vector<uint16_t>> unicode;  // per glyph its code points; empty without table
};

// Fills *font from a PSF1 image; on failure says why in *error and leaves *font empty.
bool PsfParse(const uint8_t* data, size_t size, PsfFont* font, std::string* error);
// Reads a .psf or gzip-compressed .psf.gz file (at most 1 MiB once uncompressed).
bool PsfLoad(const std::string& path, PsfFont* font, std::string* error);
// The rows of glyph `index`, or nullptr when the font has no such glyph.
const uint8_t* PsfGlyph(const PsfFont& font, int index);
// The glyph the Unicode table names for code point `cp`; -1 when none does.
int PsfFindUnicode(const PsfFont& font, uint32_t cp);
