#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/image/ImageLoader.h"

namespace plat {

// What SDL's software renderer draws for a stretched or tinted copy of a
// texture, or for untextured triangles, kept as a texture of its own and
// then copied unscaled: there, blending a ready image costs a fraction of
// stretching, tinting or rasterising it anew every frame. An image is made
// with SDL's own stretching, tinting and rasterising, so it holds the very
// pixels the renderer would blend; only the blend's rounding may differ by
// one. Owns the images; one is made the second frame something is drawn
// (what changes every frame is never worth it) and dropped once it has not
// been drawn for a while.
class SdlDrawCache {
 public:
  explicit SdlDrawCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlDrawCache() { Clear(); }
  SdlDrawCache(const SdlDrawCache&) = delete;
  SdlDrawCache& operator=(const SdlDrawCache&) = delete;

  // What to draw instead, unscaled with its top-left at the destination:
  // an image of the copy, or nothing when it shows nothing. Neither while
  // the image is not made: then the caller draws as it would have.
  struct Image {
    SDL_Texture* texture = nullptr;
    bool invisible = false;
  };
  // A copy of `source` (lying on the texture) of texture `id`, whose
  // texels are `texels`, stretched to w x h and modulated by argb.
  Image Copy(uint32_t id, const ArgbImage& texels, const SDL_Rect& source, int w, int h, uint32_t argb);
  // Untextured triangles (a list of vertex triples) whose vertices lie in
  // the w x h rectangle at (x, y), x and y not negative.
  Image Triangles(const SDL_Vertex* vertices, int count, int x, int y, int w, int h);

  // Ends a frame: drops the images not drawn for a while.
  void EndFrame();
  // Drops the images of texture `id`.
  void Drop(uint32_t id);
  void Clear();

  // Images made so far (for tests).
  uint64_t ImagesMade() const { return made_; }

 private:
  struct Entry {
    uint32_t textureId = 0;  // 0 for triangles
    uint32_t lastFrame = 0;
    SDL_Texture* texture = nullptr;
    bool invisible = false;
    bool made = false;
    int32_t pixels = 0;
  };
  template <typename Make>
  Image Find(const std::string& key, uint32_t textureId, int w, int h, Make make);
  Image Store(Entry& entry, SDL_Surface* image);
  void Release(const Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;
  uint32_t frame_ = 1;
  int64_t pixels_ = 0;
  uint64_t made_ = 0;
};

}  // namespace plat
