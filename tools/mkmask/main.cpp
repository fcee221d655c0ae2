// Writes the hit mask of a round button as an 8-bit BMP: the pixels inside
// the ellipse that fills the size are 1, the others 0.
//   mkmask OUTPUT WIDTH HEIGHT
#include <cstdlib>
#include <iostream>

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mkmask OUTPUT WIDTH HEIGHT\n";
    return 2;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  if (w < 1 || h < 1 || w > 1024 || h > 1024) {
    std::cerr << "mkmask: the size must lie in 1..1024\n";
    return 2;
  }
  try {
    ZEVBitmap mask(uint32_t(w), uint32_t(h), 8);
    ZEVBitmapIF_8 pixels(&mask);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Pixel centres against the ellipse, in units of the half sizes.
        const double dx = (2.0 * x + 1 - w) / w, dy = (2.0 * y + 1 - h) / h;
        pixels.SetPixel(x, y, CColorPalette_8(dx * dx + dy * dy <= 1.0 ? 1 : 0));
      }
    mask.Save(argv[1]);
  } catch (const ZEVException& e) {
    std::cerr << "mkmask: " << argv[1] << ": cannot write (" << e.code << ")\n";
    return 1;
  }
  return 0;
}
