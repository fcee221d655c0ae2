/*
 * Remembers draws under a key of raw bytes and, once one comes back in a later frame, answers with
 * a ready texture. Copy and Triangles build the key and a function that renders the image, Find
 * decides whether to run it, and Store turns the result into a texture. Entries, textures and the
 * pixel total must stay in step, so entries pass through Release before they are erased. Nothing
 * is made unless EndFrame advances the frame number between draws.
 */
#include "platform/sdl/SdlDrawCache.h"

#include <vector>

namespace plat {

namespace {

// Frames an image lives on without being drawn, and the pixels all images
// may hold together (beyond that, copies are drawn as they come).
constexpr uint32_t kUnusedFrames = 120;
// 8,388,608 pixels: four images of 1920 x 1080 fit (8,294,400), a fifth does not.
constexpr int64_t kMaxPixels = int64_t(8) << 20;

template <typename T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

SDL_Surface* NewImage(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

}  // namespace

SdlDrawCache::Image SdlDrawCache::Copy(uint32_t id, const ArgbImage& texels, const SDL_Rect& source, int w, int h,
                                       uint32_t argb) {
  // The leading letter keeps copies and triangle lists from sharing a key.
  key_.assign(1, 'c');
  for (int32_t v : {int32_t(id), source.x, source.y, source.w, source.h, w, h, int32_t(argb)}) Append(key_, v);
  return Find(key_, id, w, h, [&]() -> SDL_Surface* {
    // The texture's surface as the renderer keeps it, blitted as the
    // renderer blits it, only onto an empty image and without blending.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texels.pixels.data()), int(texels.width),
                                           int(texels.height), 32, int(texels.width * 4), SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* image = from ? NewImage(w, h) : nullptr;
    if (image) {
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
      // For argb 0x80FF8040 the casts give red FF, green 80 and blue 40, and the alpha below is
      // 80.
      SDL_SetSurfaceColorMod(from, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb));
      SDL_SetSurfaceAlphaMod(from, Uint8(argb >> 24));
      SDL_Rect src = source, dst{0, 0, w, h};
      const int failed = source.w == w && source.h == h ? SDL_BlitSurface(from, &src, image, &dst)
                                                        : SDL_BlitScaled(from, &src, image, &dst);
      if (failed) SDL_FreeSurface(image), image = nullptr;
    }
    // This surface only borrowed the texels, so freeing it leaves them in place.
    if (from) SDL_FreeSurface(from);
    return image;
  });
}

SdlDrawCache::Image SdlDrawCache::Triangles(const SDL_Vertex* vertices, int count, int x, int y, int w, int h) {
  key_.assign(1, 't');
  for (int32_t v : {count, w, h}) Append(key_, v);
  for (int i = 0; i < count; ++i) {
    // Positions are taken relative to the rectangle, so a shape that moves by whole pixels keeps
    // its image: 110 with x 100 and 60 with x 50 both give 10.
    Append(key_, vertices[i].position.x - float(x));
    Append(key_, vertices[i].position.y - float(y));
    Append(key_, vertices[i].color);
  }
  return Find(key_, 0, w, h, [&]() -> SDL_Surface* {
    // Rasterised by a software renderer of its own without blending, which
    // leaves what the window's renderer would blend.
    SDL_Surface* image = NewImage(w, h);
    SDL_Renderer* raster = image ? SDL_CreateSoftwareRenderer(image) : nullptr;
    std::vector<SDL_Vertex> moved(vertices, vertices + count);
    for (SDL_Vertex& v : moved) v.position.x -= float(x), v.position.y -= float(y);
    const bool drawn = raster && SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_NONE) == 0 &&
                       SDL_RenderGeometry(raster, nullptr, moved.data(), count, nullptr, 0) == 0 &&
                       SDL_RenderFlush(raster) == 0;
    // The renderer draws into the image, so it goes before the image is freed or handed on.
    if (raster) SDL_DestroyRenderer(raster);
    if (!drawn && image) SDL_FreeSurface(image), image = nullptr;
    return image;
  });
}

template <typename Make>
SdlDrawCache::Image SdlDrawCache::Find(const std::string& key, uint32_t textureId, int w, int h, Make make) {
  auto [it, added] = entries_.try_emplace(key);
  Entry& entry = it->second;
  // Repeats within one frame do not count: something drawn twice in frame 5 gets its image only
  // when drawn again in frame 6 or later.
  const bool earlierFrame = !added && entry.lastFrame != frame_;
  entry.textureId = textureId;
  entry.lastFrame = frame_;
  if (!entry.made && earlierFrame && w > 0 && h > 0 && pixels_ + int64_t(w) * h <= kMaxPixels) {
    // Set before the attempt, so a failure is not retried while the entry lives. An entry turned
    // away by the pixel limit stays unmade and can try again later.
    entry.made = true;
    if (SDL_Surface* image = make()) return Store(entry, image);
  }
  return {entry.texture, entry.invisible};
}

SdlDrawCache::Image SdlDrawCache::Store(Entry& entry, SDL_Surface* image) {
  bool opaque = true, empty = true;
  for (int y = 0; y < image->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
    for (int x = 0; x < image->w; ++x) {
      const uint32_t alpha = row[x] >> 24;
      // One pixel that is not fully opaque clears opaque, and one that is not fully transparent
      // clears empty.
      opaque &= alpha == 0xFF;
      empty &= alpha == 0;
    }
  }
  entry.invisible = empty;
  if (!empty) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, image);
    // Blending an opaque image changes nothing but the time it takes.
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  entry.pixels = image->w * image->h;
  // Counted even when no texture came of it, because Release subtracts the same number.
  pixels_ += entry.pixels;
  ++made_;
  SDL_FreeSurface(image);
  return {entry.texture, entry.invisible};
}

void SdlDrawCache::Release(const Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  pixels_ -= entry.pixels;
}

void SdlDrawCache::EndFrame() {
  ++frame_;
  // Sweeping every 30th frame means an image goes 121 to 150 frames after its last draw: one last
  // drawn in frame 5 survives the sweep at 120 and goes at 150.
  if (frame_ % 30 != 0) return;
  std::erase_if(entries_, [this](const auto& item) {
    if (frame_ - item.second.lastFrame <= kUnusedFrames) return false;
    Release(item.second);
    return true;
  });
}

// The key holds the texture's id but not its texels, so images of an id whose pixels change stay
// stale until dropped here.
void SdlDrawCache::Drop(uint32_t id) {
  std::erase_if(entries_, [&](const auto& item) {
    if (item.second.textureId != id) return false;
    Release(item.second);
    return true;
  });
}

// The destructor runs this too, so the renderer must still exist at that point.
void SdlDrawCache::Clear() {
  for (auto& [key, entry] : entries_) Release(entry);
  entries_.clear();
}

}  // namespace plat
