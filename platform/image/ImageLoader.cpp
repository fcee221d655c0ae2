/*
 * Decodes a file through SDL_image into tightly packed ARGB pixels, then applies the colour key
 * and the format's alpha rule. If reading or converting fails, the output image is left untouched.
 */
#include "platform/image/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/common/Files.h"
#include "platform/common/GfxTypes.h"

namespace plat {

namespace {

// A format not listed here counts as having alpha.
bool HasAlpha(uint32_t format) { return format != kFmtX8R8G8B8 && format != kFmtR5G6B5 && format != kFmtX1R5G5B5; }

}  // namespace

bool ImageLoader::Load(const std::string& fileName, uint32_t colorKey, uint32_t format, ArgbImage& image) {
  SDL_Surface* loaded = IMG_Load(HostPath(fileName).c_str());
  if (!loaded) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;
  image.width = uint32_t(argb->w);
  image.height = uint32_t(argb->h);
  image.pixels.resize(size_t(image.width) * image.height);
  SDL_LockSurface(argb);
  // Surface rows may be padded to the pitch, so they are copied one by one.
  for (uint32_t y = 0; y < image.height; ++y)
    std::memcpy(&image.pixels[size_t(y) * image.width], static_cast<uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                size_t(image.width) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  ApplyColorKey(image, colorKey, format);
  return true;
}

void ImageLoader::ApplyColorKey(ArgbImage& image, uint32_t colorKey, uint32_t format) {
  const bool alpha = HasAlpha(format);
  for (uint32_t& p : image.pixels) {
    // A key of 0 turns keying off. The order matters: without alpha, a keyed pixel becomes 0 and
    // then 0xFF000000, opaque black.
    if (colorKey != 0 && p == colorKey) p = 0;
    if (!alpha) p |= 0xFF000000u;
  }
}

}  // namespace plat
