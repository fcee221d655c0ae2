// Feeds arbitrary bytes to the BMP reader: it must refuse or read them
// without touching memory outside its block, and the 8-bit view must stay
// inside the pixels it was given.
#include <cstddef>
#include <cstdint>

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVBitmapIF_8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ZEVBitmap bitmap(0, 0, 0);
  try {
    bitmap.ReadMemory(data, size, "fuzz.bmp");
    if (bitmap.GetBitCount() == 8) {
      ZEVBitmapIF_8 view(&bitmap);
      volatile uint32_t sum = 0;
      for (int32_t y = 0; y < view.GetHeight(); y += 7)
        for (int32_t x = 0; x < view.GetWidth(); x += 7) sum = sum + view.GetPixel(x, y).index;
    }
  } catch (const ZEVException&) {
  }
  return 0;
}
