#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// An image as 32-bit ARGB pixels, rows top first.
struct ArgbImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Decodes an image file (BMP of any depth, PNG, ...) for a texture of either
// backend, through SDL_image: the headless backend's one use of SDL. A pixel
// whose full ARGB equals the colour key becomes transparent black; sources
// without alpha count as opaque, so keys carry 0xFF in their top byte.
// Formats without alpha keep every pixel opaque.
class ImageLoader {
 public:
  static bool Load(const std::string& fileName, uint32_t colorKey, uint32_t format, ArgbImage& image);
  static void ApplyColorKey(ArgbImage& image, uint32_t colorKey, uint32_t format);
};

}  // namespace plat
