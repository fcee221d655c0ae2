#include "platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/common/GfxTextLayout.h"
#include "platform/common/Text.h"

namespace plat {

namespace {

constexpr int kAtlasSize = 1024;
constexpr FcChar32 kHiraganaA = 0x3042;

// The installed font file that best stands for a face name: the face itself
// when it is installed and covers Japanese, else a Japanese monospace font.
bool FindFontFile(const std::string& faceUtf8, std::string& file, int& index) {
  // Fontconfig's configuration stays loaded until the program ends.
  static const bool ready = FcInit() && std::atexit(FcFini) == 0;
  if (!ready) return false;
  for (const std::string& pattern : {faceUtf8 + ":lang=ja:spacing=mono", std::string("monospace:lang=ja")}) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) continue;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) continue;
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    int idx = 0;
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                    FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                    FcCharSetHasChar(chars, kHiraganaA);
    FcPatternGetInteger(match, FC_INDEX, 0, &idx);
    if (ok) {
      file = reinterpret_cast<const char*>(path);
      index = idx;
    }
    FcPatternDestroy(match);
    if (ok) return true;
  }
  return false;
}

uint32_t DecodeUtf8(const std::string& s) {
  if (s.empty()) return 0;
  const uint8_t b0 = uint8_t(s[0]);
  if (b0 < 0x80) return b0;
  const int n = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : 1;
  uint32_t cp = b0 & (0x3F >> n);
  for (int i = 1; i <= n && i < int(s.size()); ++i) cp = cp << 6 | (uint8_t(s[i]) & 0x3F);
  return cp;
}

uint32_t CodePoint(uint16_t code) {
  std::string bytes;
  if (code > 0xFF) bytes += char(code >> 8);
  bytes += char(code & 0xFF);
  return DecodeUtf8(Cp932ToUtf8(bytes));
}

SDL_Color ToSdlColor(uint32_t argb) {
  return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

SDL_Surface* NewCell(int32_t w, int32_t h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A glyph's outline from its cell, one pixel larger on every side, white:
// each pixel as opaque as the glyph moved one pixel in each of the eight
// directions would cover it together (two half-covering neighbours make
// three quarters).
SDL_Surface* OutlineOf(const SDL_Surface& cell) {
  SDL_Surface* outline = NewCell(cell.w + 2, cell.h + 2);
  if (!outline) return nullptr;
  const auto alpha = [&cell](int x, int y) {
    if (x < 0 || y < 0 || x >= cell.w || y >= cell.h) return 0.0f;
    return float(static_cast<const uint32_t*>(cell.pixels)[y * (cell.pitch / 4) + x] >> 24) / 255;
  };
  auto* out = static_cast<uint32_t*>(outline->pixels);
  for (int y = 0; y < outline->h; ++y)
    for (int x = 0; x < outline->w; ++x) {
      float clear = 1;  // what all eight moved glyphs leave uncovered
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx != 0 || dy != 0) clear *= 1 - alpha(x - 1 - dx, y - 1 - dy);
      out[y * (outline->pitch / 4) + x] = uint32_t(std::lround((1 - clear) * 255)) << 24 | 0xFFFFFF;
    }
  return outline;
}

}  // namespace

// An opened font file at the size and style it was last set to.
struct SdlFont::Face {
  TTF_Font* ttf = nullptr;
  int32_t size = 0;
  int style = TTF_STYLE_NORMAL;
  ~Face() {
    if (ttf) TTF_CloseFont(ttf);
  }
};

// A face in memory holds some megabytes of the file's tables, whatever its
// size: one per file and index serves every font drawn from it.
std::shared_ptr<SdlFont::Face> SdlFont::OpenFace(const std::string& file, int index, int32_t height) {
  static std::map<std::pair<std::string, int>, std::weak_ptr<Face>> opened;
  std::weak_ptr<Face>& known = opened[{file, index}];
  if (std::shared_ptr<Face> face = known.lock()) return face;
  auto face = std::make_shared<Face>();
  face->ttf = TTF_OpenFontIndex(file.c_str(), height, index);
  if (!face->ttf) return nullptr;
  face->size = height;
  known = face;
  return face;
}

SdlFont::SdlFont(SDL_Renderer* renderer, int32_t height, int32_t weight, const std::string& face)
    : renderer_(renderer),
      height_(height),
      style_(weight >= 600 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL),
      cell_(height / 2) {
  if (height <= 0 || (!TTF_WasInit() && TTF_Init() != 0)) return;
  std::string file;
  int index = 0;
  if (!FindFontFile(Cp932ToUtf8(face), file, index)) return;
  // One em per cell height: full-width glyphs fill two cells, half-width
  // ones of a monospace face one.
  face_ = OpenFace(file, index, height);
}

SdlFont::~SdlFont() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlFont::SelectOnFace() {
  if (face_->size != height_) {
    if (TTF_SetFontSize(face_->ttf, height_) != 0) return false;
    face_->size = height_;
  }
  if (face_->style != style_) {
    TTF_SetFontStyle(face_->ttf, style_);
    face_->style = style_;
  }
  return true;
}

void SdlFont::RestoreTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  ResetAtlas();
}

bool SdlFont::MakeAtlas() {
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  return true;
}

// A slot is written whole when its glyph is added, so what lay there before
// never shows.
void SdlFont::ResetAtlas() {
  slots_.clear();
  penX_ = penY_ = rowHeight_ = 0;
}

// The glyph cut to its cell on a cleared one.
SdlFont::SurfacePtr SdlFont::RenderCell(uint16_t code, int32_t cells) {
  const int32_t w = cells * cell_;
  SurfacePtr cell(nullptr, SDL_FreeSurface);
  if (w <= 0 || !SelectOnFace()) return cell;
  cell.reset(NewCell(w, height_));
  if (!cell) return cell;
  const uint32_t cp = CodePoint(code);
  SDL_Surface* glyph = cp > ' ' ? TTF_RenderGlyph32_Blended(face_->ttf, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (glyph) {
    // The em box sits on the baseline at 7/8 of the cell; what lies
    // outside the slot (tall accents, the line gap) is cut.
    SDL_Rect dst{(w - glyph->w) / 2, height_ * 7 / 8 - TTF_FontAscent(face_->ttf), glyph->w, glyph->h};
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyph, nullptr, cell.get(), &dst);
    SDL_FreeSurface(glyph);
    ++rendered_;
  }
  return cell;
}

// Rows are as high as their highest slot.
bool SdlFont::AddToAtlas(const SDL_Surface& pixels, Slot& slot) {
  if (pixels.w > kAtlasSize || pixels.h > kAtlasSize) return false;
  if (penX_ + pixels.w > kAtlasSize) {
    penX_ = 0;
    penY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (penY_ + pixels.h > kAtlasSize) return false;
  slot = {penX_, penY_, pixels.w, pixels.h};
  penX_ += pixels.w;
  rowHeight_ = std::max(rowHeight_, pixels.h);
  const SDL_Rect r{slot.x, slot.y, slot.w, slot.h};
  return SDL_UpdateTexture(texture_, &r, pixels.pixels, pixels.pitch) == 0;
}

// The glyph and, when asked, its outline go in together, so the glyph is
// rendered once for both.
bool SdlFont::AddGlyph(uint16_t code, int32_t cells, bool outline) {
  const SurfacePtr cell = RenderCell(code, cells);
  if (!cell) return false;
  Slot slot;
  if (!slots_.contains(code)) {
    if (!AddToAtlas(*cell, slot)) return false;
    slots_.emplace(code, slot);
  }
  if (!outline) return true;
  const SurfacePtr ring(OutlineOf(*cell), SDL_FreeSurface);
  if (!ring || !AddToAtlas(*ring, slot)) return false;
  slots_.emplace(code | kOutlineKey, slot);
  return true;
}

const SdlFont::Slot* SdlFont::GlyphSlot(uint16_t code, int32_t cells, bool outline) {
  const uint32_t key = outline ? code | kOutlineKey : code;
  auto it = slots_.find(key);
  if (it != slots_.end()) return &it->second;
  if (!AddGlyph(code, cells, outline)) return nullptr;
  return &slots_.at(key);
}

// Glyphs are copied cell by cell: the renderers copy rectangles texel for
// texel, and the software one rasterises triangles far slower. An outline
// lies one pixel up and left of its glyph and may pass the rectangle by as
// much, as the glyph moved one pixel would.
bool SdlFont::CopyGlyphs(const GfxTextLayout& layout, const GfxRect& rect, bool clip, bool outline, uint32_t argb) {
  const SDL_Color color = ToSdlColor(argb);
  SDL_SetTextureColorMod(texture_, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture_, color.a);
  const int32_t out = outline ? 1 : 0;
  const SDL_Rect bounds{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  const SDL_Rect grown{bounds.x - out, bounds.y - out, bounds.w + 2 * out, bounds.h + 2 * out};
  for (const GfxTextLayout::Glyph& g : layout.Glyphs()) {
    if (g.code == ' ') continue;
    // A glyph cut away whole has no outline either.
    const SDL_Rect cell{g.x, g.y, g.cells * cell_, height_};
    if (clip && !SDL_HasIntersection(&cell, &bounds)) continue;
    const Slot* slot = GlyphSlot(g.code, g.cells, outline);
    if (!slot) continue;
    const int32_t x = g.x - out, y = g.y - out;
    SDL_Rect dst{x, y, slot->w, slot->h};
    if (clip && !SDL_IntersectRect(&dst, &grown, &dst)) continue;
    const SDL_Rect src{slot->x + dst.x - x, slot->y + dst.y - y, dst.w, dst.h};
    if (SDL_RenderCopy(renderer_, texture_, &src, &dst) != 0) return false;
  }
  return true;
}

int32_t SdlFont::DrawText(const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb,
                          uint32_t outlineArgb) {
  if (!face_) return 0;
  GfxTextLayout layout(text, rect, format, height_);
  const GfxRect& b = layout.Bounds();
  if (format & kDtCalcRect) {
    rect = b;
    return rect.bottom - rect.top;
  }
  const bool clip = !(format & kDtNoClip);
  if (!texture_ && !MakeAtlas()) return 0;
  // A full atlas starts over before a text, never within one, so the
  // slots a text uses stay valid while it is drawn: room is left for two
  // rows of outlines.
  if (penY_ + 2 * (height_ + 2) > kAtlasSize) ResetAtlas();
  // All outlines go first, so none covers a neighbouring glyph.
  if ((format & kDtOutline) && !CopyGlyphs(layout, rect, clip, true, outlineArgb)) return 0;
  if (!CopyGlyphs(layout, rect, clip, false, argb)) return 0;
  return b.bottom - b.top;
}

}  // namespace plat
