// PSF1 parsing: a 4-byte header (magic 36 04, mode, bytes per glyph), the glyphs, then when the
// mode asks for it a table of little-endian 16-bit code points per glyph, each list ended by
// FFFF; FFFE starts multi-character sequences, which we skip.
#include "platform/psf.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace {
// Loads a console font, gzipped or plain, and looks up its glyphs. PsfLoad reads the whole file
// into memory and passes it to PsfParse, which checks that each part is present before reading it.
// Failures go through Fail, which empties the font, so no half-filled one is left behind.
// PsfFindUnicode yields an index for PsfGlyph.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr uint8_t kMode512 = 0x01, kModeHasTab = 0x02, kModeHasSeq = 0x04;

bool Fail(PsfFont* font, std::string* error, const std::string& why) {
  *font = PsfFont{};
  if (error) *error = why;
  return false;
}
}  // namespace

bool PsfParse(const uint8_t* data, size_t size, PsfFont* font, std::string* error) {
  if (size < 4 || data[0] != 0x36 || data[1] != 0x04) {
    return Fail(font, error, "not a PSF1 font (bad magic number)");
  }
  const uint8_t mode = data[2];
  const int height = data[3];
  if (height == 0) return Fail(font, error, "glyph height 0");
  const int count = (mode & kMode512) ? 512 : 256;
  // A glyph takes one byte per row, so 256 glyphs of height 16 need 4096 bytes.
  const size_t glyphBytes = static_cast<size_t>(count) * height;
  if (size - 4 < glyphBytes) return Fail(font, error, "glyph data truncated");
  font->height = height;
  font->count = count;
  font->bitmaps.assign(data + 4, data + 4 + glyphBytes);
  font->unicode.clear();
  // Without a table unicode stays empty, and PsfFindUnicode finds nothing.
  if (!(mode & (kModeHasTab | kModeHasSeq))) return true;

  font->unicode.resize(count);
  size_t at = 4 + glyphBytes;
  for (int g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      // at never passes size, so the unsigned subtraction cannot wrap.
      if (size - at < 2) return Fail(font, error, "Unicode table truncated");
      const uint16_t u = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) {
        // Holds until the FFFF: the list 0041 FFFE 0065 0301 FFFF keeps only 0041.
        inSequence = true;
      } else if (!inSequence) {
        font->unicode[g].push_back(u);
      }
    }
  }
  return true;
}

bool PsfLoad(const std::string& path, PsfFont* font, std::string* error) {
  // gzopen can fail without setting errno, so a stale value must not be reported.
  errno = 0;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return Fail(font, error, std::string(strerror(errno ? errno : ENOENT)));
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (;;) {
    const int n = gzread(f, chunk, sizeof chunk);
    if (n < 0) {
      int code = 0;
      // Copied because gzclose frees the message.
      const std::string why = gzerror(f, &code);
      gzclose(f);
      return Fail(font, error, "unreadable: " + why);
    }
    if (n == 0) break;
    // Counts decompressed bytes, so a small file that expands hugely is stopped too.
    if (bytes.size() + n > kMaxFileBytes) {
      gzclose(f);
      return Fail(font, error, "larger than a console font can be");
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  gzclose(f);
  return PsfParse(bytes.data(), bytes.size(), font, error);
}

const uint8_t* PsfGlyph(const PsfFont& font, int index) {
  if (index < 0 || index >= font.count) return nullptr;
  // Points into the font's own bitmaps, so it is valid only while those stay unchanged.
  return font.bitmaps.data() + static_cast<size_t>(index) * font.height;
}

// The lowest glyph wins when several list the same code point; values above FFFF never match the
// 16-bit entries.
int PsfFindUnicode(const PsfFont& font, uint32_t cp) {
  for (size_t g = 0; g < font.unicode.size(); ++g) {
    for (uint16_t u : font.unicode[g]) {
      if (u == cp) return static_cast<int>(g);
    }
  }
  return -1;
}
