#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/common/GfxTypes.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace plat {

class GfxTextLayout;

// A font drawn on the fixed text grid: every glyph is rendered once into a
// cell-sized slot of an atlas texture and then drawn as textured quads. The
// atlas lives on the renderer alone and is made at the font's first text,
// so a font that never draws holds none; a glyph's outline, a slot of its
// own one pixel larger on every side, is added at the glyph's first
// outlined text. Fonts of one font file share its opened face.
class SdlFont {
 public:
  SdlFont(SDL_Renderer* renderer, int32_t height, int32_t weight, const std::string& face);
  ~SdlFont();
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  bool Ok() const { return face_ != nullptr; }
  int32_t DrawText(const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb, uint32_t outlineArgb);
  // After the renderer lost its textures: the atlas starts over empty.
  void RestoreTexture();

  uint64_t GlyphsRendered() const { return rendered_; }

 private:
  struct Slot {
    int32_t x, y, w, h;
  };
  // Set in the slot key of a glyph's outline.
  static constexpr uint32_t kOutlineKey = 0x10000;
  struct Face;
  static std::shared_ptr<Face> OpenFace(const std::string& file, int index, int32_t height);
  bool SelectOnFace();
  bool CopyGlyphs(const GfxTextLayout& layout, const GfxRect& rect, bool clip, bool outline, uint32_t argb);
  const Slot* GlyphSlot(uint16_t code, int32_t cells, bool outline);
  bool AddGlyph(uint16_t code, int32_t cells, bool outline);
  using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
  SurfacePtr RenderCell(uint16_t code, int32_t cells);
  bool AddToAtlas(const SDL_Surface& pixels, Slot& slot);
  bool MakeAtlas();
  void ResetAtlas();

  SDL_Renderer* renderer_;
  std::shared_ptr<Face> face_;
  int32_t height_;
  int style_;
  int32_t cell_;
  SDL_Texture* texture_ = nullptr;
  std::unordered_map<uint32_t, Slot> slots_;
  int32_t penX_ = 0;
  int32_t penY_ = 0;  // the top of the row being filled
  int32_t rowHeight_ = 0;
  uint64_t rendered_ = 0;
};

}  // namespace plat
