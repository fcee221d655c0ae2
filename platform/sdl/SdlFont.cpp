#include "platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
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
  penX_ = penY_ = 0;
}

bool SdlFont::AddToAtlas(uint16_t code, int32_t cells, Slot& slot) {
  const int32_t w = cells * cell_;
  if (w <= 0 || w > kAtlasSize || height_ > kAtlasSize) return false;
  if (penX_ + w > kAtlasSize) {
    penX_ = 0;
    penY_ += height_;
  }
  if (penY_ + height_ > kAtlasSize || !SelectOnFace()) return false;
  // The slot's pixels, cleared, with the glyph on them.
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, w, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!cell) return false;
  slot = {penX_, penY_, w};
  penX_ += w;
  const uint32_t cp = CodePoint(code);
  SDL_Surface* glyph = cp > ' ' ? TTF_RenderGlyph32_Blended(face_->ttf, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (glyph) {
    // The em box sits on the baseline at 7/8 of the cell; what lies
    // outside the slot (tall accents, the line gap) is cut.
    SDL_Rect dst{(w - glyph->w) / 2, height_ * 7 / 8 - TTF_FontAscent(face_->ttf), glyph->w, glyph->h};
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyph, nullptr, cell, &dst);
    SDL_FreeSurface(glyph);
    ++rendered_;
  }
  const SDL_Rect r{slot.x, slot.y, w, height_};
  const bool uploaded = SDL_UpdateTexture(texture_, &r, cell->pixels, cell->pitch) == 0;
  SDL_FreeSurface(cell);
  return uploaded;
}

const SdlFont::Slot* SdlFont::GlyphSlot(uint16_t code, int32_t cells) {
  auto it = slots_.find(code);
  if (it != slots_.end()) return &it->second;
  Slot slot;
  if (!AddToAtlas(code, cells, slot)) return nullptr;
  return &slots_.emplace(code, slot).first->second;
}

int32_t SdlFont::DrawText(const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb) {
  if (!face_) return 0;
  GfxTextLayout layout(text, rect, format, height_);
  if (format & kDtCalcRect) {
    rect = layout.Bounds();
    return rect.bottom - rect.top;
  }
  if (!texture_ && !MakeAtlas()) return 0;
  // A full atlas starts over before a text, never within one, so the
  // slots a text uses stay valid while it is drawn.
  if (penY_ + 2 * height_ > kAtlasSize) ResetAtlas();
  const bool clip = !(format & kDtNoClip);
  const SDL_Color color = ToSdlColor(argb);
  SDL_SetTextureColorMod(texture_, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture_, color.a);
  // Glyphs are copied cell by cell: the renderers copy rectangles texel
  // for texel, and the software one rasterises triangles far slower.
  for (const GfxTextLayout::Glyph& g : layout.Glyphs()) {
    if (g.code == ' ') continue;
    const Slot* slot = GlyphSlot(g.code, g.cells);
    if (!slot) continue;
    SDL_Rect dst{g.x, g.y, slot->w, height_};
    if (clip) {
      const SDL_Rect bounds{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
      if (!SDL_IntersectRect(&dst, &bounds, &dst)) continue;
    }
    const SDL_Rect src{slot->x + dst.x - g.x, slot->y + dst.y - g.y, dst.w, dst.h};
    if (SDL_RenderCopy(renderer_, texture_, &src, &dst) != 0) return 0;
  }
  const GfxRect& b = layout.Bounds();
  return b.bottom - b.top;
}

}  // namespace plat
