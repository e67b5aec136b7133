// A numeric field of a file format's image, addressed by its conversion letter: 'd' int16,
// 'u' uint16, 'l' int32, 'c' one character. Shared by the configuration and data-file formats.
#pragma once
#include <cstdint>
#include <cstring>

inline void StoreValue(char* at, char conv, int64_t v) {
  switch (conv) {
    case 'd': {
      int16_t x = static_cast<int16_t>(v);
      memcpy(at, &x, sizeof x);
      break;
    }
    case 'u': {
      uint16_t x = static_cast<uint16_t>(v);
      memcpy(at, &x, sizeof x);
      break;
    }
    case 'l': {
      int32_t x = static_cast<int32_t>(v);
      memcpy(at, &x, sizeof x);
      break;
    }
    case 'c':
      *at = static_cast<char>(v);
      break;
  }
}

inline int64_t FetchValue(const char* at, char conv) {
  switch (conv) {
    case 'd': {
      int16_t x;
      memcpy(&x, at, sizeof x);
      return x;
    }
    case 'u': {
      uint16_t x;
      memcpy(&x, at, sizeof x);
      return x;
    }
    case 'c':
      return static_cast<unsigned char>(*at);
    default: {
      int32_t x;
      memcpy(&x, at, sizeof x);
      return x;
    }
  }
}
