#pragma once
// BMP pictures as the host layer reads them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
};

// Decodes a BMP file's bytes (1, 4, 8, 24, 32 bit, uncompressed); false for
// anything else or a malformed file.
bool DecodeBmp(const std::vector<unsigned char>& data, Bitmap& out);

// Path of a picture named as the program names it: relative names through
// the resource folders (then the private data folder), absolute names only
// inside those folders. "" when not found or refused.
std::string ResolvePicture(const char* name);

// The decoded picture (cached by path), or null when it cannot be read.
std::shared_ptr<const Bitmap> LoadBitmap(const char* name);

}  // namespace host
