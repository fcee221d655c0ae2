/*
 * Draws textures, triangles and text through an SDL renderer, either in a window or on an
 * off-screen surface. CreateDevice makes the renderer and ends in Reset, which sets its state and
 * uploads the textures again from the pixels kept beside them. Sprites go straight to Copy;
 * triangles are first tried as rectangle copies and otherwise drawn as geometry. With a software
 * renderer, Copy and FillTriangles ask a cache for ready-made images before drawing directly. An
 * event watch notes when the renderer has lost its textures, and TestCooperativeLevel reports that
 * until Reset succeeds.
 */
#include "platform/sdl/SdlGfxDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/sdl/SdlDrawCache.h"
#include "platform/sdl/SdlFont.h"

namespace plat {

namespace {

// Formats without a number here give 0, so a display mode using one is not found under any of the
// listed formats.
uint32_t FormatNumber(Uint32 sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_ARGB8888:
      return kFmtA8R8G8B8;
    case SDL_PIXELFORMAT_RGB888:
      return kFmtX8R8G8B8;
    case SDL_PIXELFORMAT_RGB565:
      return kFmtR5G6B5;
    case SDL_PIXELFORMAT_RGB555:
      return kFmtX1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555:
      return kFmtA1R5G5B5;
    case SDL_PIXELFORMAT_ARGB2101010:
      return kFmtA2R10G10B10;
    default:
      return 0;
  }
}

GfxDisplayMode ToMode(const SDL_DisplayMode& m) {
  return {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FormatNumber(m.format)};
}

SDL_Color ToSdlColor(uint32_t argb) {
  return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

// Triangle-strip order as a list: every further vertex makes a triangle with
// the two before it, alternating the winding.
void StripIndices(int count, std::vector<int>& out) {
  // Four vertices give 0,1,2 and 2,1,3; fewer than three give nothing.
  for (int i = 0; i + 2 < count; ++i) {
    if (i % 2 == 0)
      out.insert(out.end(), {i, i + 1, i + 2});
    else
      out.insert(out.end(), {i + 1, i, i + 2});
  }
}

}  // namespace

// The watch holds this object's address, so the object must stay where it is until the destructor
// removes the watch. No renderer exists before CreateDevice.
SdlGfxDevice::SdlGfxDevice(SDL_Window* window) : window_(window) { SDL_AddEventWatch(&SdlGfxDevice::OnEvent, this); }

// The surface in target_ is what later makes CreateDevice choose a software renderer and Present
// skip showing the frame. The caller still has to call CreateDevice before drawing.
std::unique_ptr<SdlGfxDevice> SdlGfxDevice::OffScreen(int32_t width, int32_t height) {
  auto device = std::make_unique<SdlGfxDevice>(nullptr);
  device->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!device->target_) return nullptr;
  return device;
}

SdlGfxDevice::~SdlGfxDevice() {
  // The watch goes first, so no event reaches an object being taken apart; the surface goes last,
  // since the renderer draws into it.
  SDL_DelEventWatch(&SdlGfxDevice::OnEvent, this);
  DestroyRenderer();
  if (target_) SDL_FreeSurface(target_);
}

int SdlGfxDevice::OnEvent(void* self, SDL_Event* event) {
  // Only a flag is set here: the textures are made again in Reset, when the caller asks for it.
  if (event->type == SDL_RENDER_DEVICE_RESET) static_cast<SdlGfxDevice*>(self)->deviceReset_ = true;
  return 0;
}

void SdlGfxDevice::DestroyRenderer() {
  // Everything holding textures goes before the renderer, because SDL frees a renderer's textures
  // with it and the pointers would dangle. The entries in textures_ keep their ids and pixels for
  // the next renderer, but fonts are dropped for good and their ids stop working.
  cache_.reset();
  fonts_.clear();
  for (auto& [id, texture] : textures_)
    if (texture.sdl) SDL_DestroyTexture(texture.sdl), texture.sdl = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

uint32_t SdlGfxDevice::GetDisplayMode(GfxDisplayMode& mode) {
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
    // Without a desktop mode to ask for, a windowed device fails, while an off-screen one reports
    // its own surface size at 60 Hz.
    if (window_) return kGfxNotAvailable;
    mode = {uint32_t(target_->w), uint32_t(target_->h), 60, kFmtX8R8G8B8};
    return kGfxOk;
  }
  mode = ToMode(m);
  return kGfxOk;
}

uint32_t SdlGfxDevice::GetModeCount(uint32_t format) {
  uint32_t count = 0;
  // On failure SDL returns a negative number, so the loop does not run and the count is 0.
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) == 0 && FormatNumber(m.format) == format) ++count;
  }
  return count;
}

uint32_t SdlGfxDevice::EnumMode(uint32_t format, uint32_t index, GfxDisplayMode& mode) {
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    // The index counts matching modes only, since it is lowered only after the format test has
    // passed. With index 1 and formats A, B, A, the first mode lowers it to 0, the second leaves
    // it alone and the third is returned. The tests match those of GetModeCount, so indices below
    // its count are found.
    if (SDL_GetDisplayMode(0, i, &m) == 0 && FormatNumber(m.format) == format && index-- == 0) {
      mode = ToMode(m);
      return kGfxOk;
    }
  }
  return kGfxInvalidCall;
}

uint32_t SdlGfxDevice::GetCaps(GfxDeviceType type, GfxCaps& caps) {
  caps = GfxCaps{};
  caps.DeviceType = uint32_t(type);
  caps.PresentationIntervals = kPresentIntervalImmediate | 1;
  // The limits are the largest that any listed driver states, so they can be asked for before a
  // renderer exists and need not be those of the one later made.
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    caps.MaxTextureWidth = std::max(caps.MaxTextureWidth, uint32_t(info.max_texture_width));
    caps.MaxTextureHeight = std::max(caps.MaxTextureHeight, uint32_t(info.max_texture_height));
  }
  caps.MaxTextureBlendStages = 1;
  caps.MaxSimultaneousTextures = 1;
  caps.MaxStreams = 1;
  caps.MaxStreamStride = 28;
  caps.MaxVertexIndex = 0xFFFF;
  caps.MaxPrimitiveCount = 0xFFFFF;
  caps.NumberOfAdaptersInGroup = 1;
  caps.NumSimultaneousRTs = 1;
  return kGfxOk;
}

uint32_t SdlGfxDevice::CreateDevice(GfxDeviceType type, bool, const GfxPresentParams& params) {
  // A second call starts from nothing: the old renderer and its fonts are gone even if making the
  // new one fails.
  DestroyRenderer();
  if (target_) {
    renderer_ = SDL_CreateSoftwareRenderer(target_);
  } else {
    // The software renderer draws into the window's surface, which SDL
    // would otherwise show through an OpenGL texture: without a graphics
    // card that is a second software rasteriser at work every frame, where
    // X's shared memory shows the surface as it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = type == GfxDeviceType::Hal ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    // Every interval but the immediate one waits for the display's refresh.
    if (params.presentInterval != kPresentIntervalImmediate) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
  }
  if (!renderer_) return kGfxNotAvailable;
  SDL_RendererInfo info;
  // The renderer itself is asked, rather than the requested type, because an off-screen device is
  // software drawn whatever type was passed.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    cache_ = std::make_unique<SdlDrawCache>(renderer_);
  return Reset(params);
}

uint32_t SdlGfxDevice::TestCooperativeLevel() { return deviceReset_ ? kGfxDeviceNotReset : kGfxOk; }

uint32_t SdlGfxDevice::Reset(const GfxPresentParams& params) {
  // Reset works on an existing renderer only; it never makes one.
  if (!renderer_) return kGfxInvalidCall;
  if (!target_) SDL_RenderSetVSync(renderer_, params.presentInterval != kPresentIntervalImmediate);
  // Full screen scales the back buffer onto the desktop-sized window, so
  // mouse positions stay in back-buffer pixels.
  if (!params.windowed)
    SDL_RenderSetLogicalSize(renderer_, int(params.backBufferWidth), int(params.backBufferHeight));
  else
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Cached images may have been lost with the renderer's other textures, so none may be used
  // again.
  if (cache_) cache_->Clear();
  for (auto& [id, texture] : textures_)
    if (!Upload(texture)) return kGfxNotAvailable;
  // Fonts only drop their atlas; it is made and filled again as text is drawn.
  for (auto& [id, font] : fonts_) font->RestoreTexture();
  deviceReset_ = false;
  return kGfxOk;
}

uint32_t SdlGfxDevice::Clear(uint32_t argb) {
  if (!renderer_) return kGfxInvalidCall;
  const SDL_Color c = ToSdlColor(argb);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  return SDL_RenderClear(renderer_) == 0 ? kGfxOk : kGfxFail;
}

uint32_t SdlGfxDevice::Present() {
  if (!renderer_) return kGfxInvalidCall;
  // The cache is told of the frame's end before the early return, so off-screen frames count as
  // well.
  if (cache_) cache_->EndFrame();
  if (target_) return kGfxOk;  // an off-screen surface holds the frame as drawn
  SDL_RenderPresent(renderer_);
  return kGfxOk;
}

uint32_t SdlGfxDevice::SpriteBegin(uint32_t) {
  if (!renderer_) return kGfxInvalidCall;
  // This mode governs fills and untextured geometry; textures carry a blend mode of their own, set
  // in Upload.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return kGfxOk;
}

uint32_t SdlGfxDevice::DrawSprite(GfxTextureId id, const GfxRect& source, float x, float y, uint32_t argb) {
  auto it = textures_.find(id);
  if (!renderer_ || it == textures_.end() || !it->second.sdl) return kGfxInvalidCall;
  const SDL_Rect src{source.left, source.top, source.right - source.left, source.bottom - source.top};
  // The destination takes the size of the source, so sprites are never scaled here.
  const SDL_FRect dst{x, y, float(src.w), float(src.h)};
  return Copy(id, it->second, src, dst, argb);
}

SdlDrawCache* SdlGfxDevice::Cache() const {
  if (!cache_) return nullptr;
  float sx = 0, sy = 0;
  SDL_Rect viewport;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_RenderGetViewport(renderer_, &viewport);
  // Images from the cache are placed in whole output pixels, so they are used only when drawing
  // coordinates are output pixels. A 640-wide back buffer shown on a 1280-wide output has a scale
  // of 2 and gets no cache.
  return sx == 1.0f && sy == 1.0f && viewport.x == 0 && viewport.y == 0 ? cache_.get() : nullptr;
}

uint32_t SdlGfxDevice::Copy(GfxTextureId id, const Texture& texture, const SDL_Rect& source, const SDL_FRect& dest,
                            uint32_t argb) {
  // Blended at alpha 0, a copy leaves every pixel as it was.
  if ((argb >> 24) == 0) return kGfxOk;
  // The renderer truncates the destination to whole pixels, and stretches
  // what of the source lies on the texture over all of it.
  const SDL_Rect at{int(dest.x), int(dest.y), int(dest.w), int(dest.h)};
  const SDL_Rect whole{0, 0, int(texture.image.width), int(texture.image.height)};
  SDL_Rect from;
  // A source entirely off the texture leaves nothing to build an image from, so the cache is
  // passed over.
  SdlDrawCache* cache = SDL_IntersectRect(&source, &whole, &from) ? Cache() : nullptr;
  // An untinted copy at its own size gains nothing from a prepared image and is drawn directly.
  // The size compared is that of the part on the texture: a source 10 wide with 6 on it, drawn 10
  // wide, counts as scaled.
  if (cache && (argb != 0xFFFFFFFF || at.w != from.w || at.h != from.h)) {
    const SdlDrawCache::Image image = cache->Copy(id, texture.image, from, at.w, at.h, argb);
    if (image.invisible) return kGfxOk;
    // No texture here means the cache has no image to offer, and the copy goes on to the direct
    // path.
    if (image.texture) return SDL_RenderCopy(renderer_, image.texture, nullptr, &at) == 0 ? kGfxOk : kGfxFail;
  }
  const SDL_Color c = ToSdlColor(argb);
  // The tint stays on the texture between draws, so it is set for every copy, white included.
  SDL_SetTextureColorMod(texture.sdl, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture.sdl, c.a);
  return SDL_RenderCopyF(renderer_, texture.sdl, &source, &dest) == 0 ? kGfxOk : kGfxFail;
}

uint32_t SdlGfxDevice::FillTriangles(const std::vector<SDL_Vertex>& vertices) {
  if (vertices.empty()) return kGfxOk;
  // The bounding box gathered here decides whether the cache can serve the triangles and where its
  // image is placed.
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  bool visible = false;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    // One vertex with some alpha is enough, since colour is blended across a triangle towards it.
    visible |= v.color.a != 0;
  }
  // Blended at alpha 0 everywhere, they leave every pixel as they were.
  if (!visible) return kGfxOk;
  // The renderer truncates vertices toward zero, which moving them by
  // whole pixels keeps only where none is negative.
  SdlDrawCache* cache = x0 >= 0.0f && y0 >= 0.0f && x1 < 65536.0f && y1 < 65536.0f ? Cache() : nullptr;
  if (cache) {
    // The box grows outwards to whole pixels: from 10.5 to 20.2 it starts at 10 and is 21 - 10 =
    // 11 wide. Truncating x0 and y0 rounds them down because neither is negative here.
    const int x = int(x0), y = int(y0), w = int(std::ceil(x1)) - x, h = int(std::ceil(y1)) - y;
    const SdlDrawCache::Image image = cache->Triangles(vertices.data(), int(vertices.size()), x, y, w, h);
    if (image.invisible) return kGfxOk;
    const SDL_Rect at{x, y, w, h};
    if (image.texture) return SDL_RenderCopy(renderer_, image.texture, nullptr, &at) == 0 ? kGfxOk : kGfxFail;
  }
  return SDL_RenderGeometry(renderer_, nullptr, vertices.data(), int(vertices.size()), nullptr, 0) == 0 ? kGfxOk
                                                                                                        : kGfxFail;
}

uint32_t SdlGfxDevice::PrepareQuads() {
  if (!renderer_) return kGfxInvalidCall;
  // Untextured triangles blend by the renderer's own mode, so it has to be set before they are
  // drawn.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return kGfxOk;
}

uint32_t SdlGfxDevice::DrawTriangles(GfxTextureId id, const GfxVertices& in, const uint16_t* indices,
                                     uint32_t indexCount) {
  if (!renderer_) return kGfxInvalidCall;
  const Texture* texture = nullptr;
  // Id 0 asks for plain coloured triangles; any other id must name an uploaded texture.
  if (id != 0) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !it->second.sdl) return kGfxInvalidCall;
    texture = &it->second;
  }
  // The list and the vertices below are members so that their memory is reused from call to call.
  std::vector<int>& list = list_;
  list.clear();
  if (indices) {
    for (uint32_t i = 0; i < indexCount; ++i) {
      // One index out of range refuses the whole call before anything is drawn, which also keeps
      // the reads below inside the vertex arrays.
      if (indices[i] >= in.count) return kGfxInvalidCall;
      list.push_back(indices[i]);
    }
  } else {
    // Without indices the vertices form a strip, and indexCount is not looked at.
    StripIndices(in.count, list);
  }
  if (texture && CopyRectangles(id, *texture, in, list)) return kGfxOk;
  SDL_Texture* tex = texture ? texture->sdl : nullptr;
  const auto* xyBase = reinterpret_cast<const uint8_t*>(in.xy);
  const auto* colorBase = reinterpret_cast<const uint8_t*>(in.color);
  const auto* uvBase = reinterpret_cast<const uint8_t*>(in.uv);
  // Position, colour and texture coordinates each have their own base pointer but share one
  // stride, counted in bytes, so they may lie interleaved in one vertex structure.
  auto xy = [&](int i) { return reinterpret_cast<const float*>(xyBase + size_t(i) * in.stride); };
  auto uv = [&](int i) { return reinterpret_cast<const float*>(uvBase + size_t(i) * in.stride); };
  auto color = [&](int i) { return *reinterpret_cast<const uint32_t*>(colorBase + size_t(i) * in.stride); };

  // The engine's vertices put pixel centres on integers, SDL samples at
  // half-integers: every triangle's texture coordinates are moved by half
  // a pixel along its own gradient (so they also stay inside the texture,
  // which SDL requires).
  std::vector<SDL_Vertex>& out = vertices_;
  out.clear();
  // One or two indices left over at the end make no triangle and are ignored.
  for (size_t t = 0; t + 2 < list.size(); t += 3) {
    const int k[3] = {list[t], list[t + 1], list[t + 2]};
    const float* p0 = xy(k[0]);
    const float* p1 = xy(k[1]);
    const float* p2 = xy(k[2]);
    const float det = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1]);
    // This is twice the signed area: a triangle without area covers no pixel and would divide by
    // zero below.
    if (det == 0.0f) continue;
    float du = 0.0f, dv = 0.0f;  // change over one pixel right plus one pixel down
    if (tex) {
      const float* t0 = uv(k[0]);
      const float* t1 = uv(k[1]);
      const float* t2 = uv(k[2]);
      for (int c = 0; c < 2; ++c) {
        // Here a is the change per pixel to the right and b the change per pixel down. For corners
        // (0,0), (100,0), (0,100) with u of 0, 1, 0, det is 10000, a is 100 / 10000 = 0.01 and b
        // is 0, so du is 0.01.
        const float a = ((t1[c] - t0[c]) * (p2[1] - p0[1]) - (t2[c] - t0[c]) * (p1[1] - p0[1])) / det;
        const float b = ((p1[0] - p0[0]) * (t2[c] - t0[c]) - (p2[0] - p0[0]) * (t1[c] - t0[c])) / det;
        (c == 0 ? du : dv) = a + b;
      }
    }
    for (int i : k) {
      const float* p = xy(i);
      const float* q = uv(i);
      SDL_Vertex v{{p[0], p[1]}, ToSdlColor(color(i)), {0.0f, 0.0f}};
      if (tex) {
        // The clamp also means that coordinates beyond the edge do not repeat the texture.
        v.tex_coord.x = std::clamp(q[0] - shift_ * du, 0.0f, 1.0f);
        v.tex_coord.y = std::clamp(q[1] - shift_ * dv, 0.0f, 1.0f);
      }
      out.push_back(v);
    }
  }
  // Only untextured triangles can come from the cache as one image; textured ones go straight to
  // the renderer.
  if (!tex) return FillTriangles(out);
  if (out.empty()) return kGfxOk;
  return SDL_RenderGeometry(renderer_, tex, out.data(), int(out.size()), nullptr, 0) == 0 ? kGfxOk : kGfxFail;
}

// Pairs of triangles that make axis-aligned, evenly coloured rectangles
// (quads and the cells of nine-slice frames) are drawn as rectangle copies:
// every renderer scales those texel-exactly, where the geometry sampling of
// the software renderer is off by a fraction of a texel.
bool SdlGfxDevice::CopyRectangles(GfxTextureId id, const Texture& texture, const GfxVertices& in,
                                  const std::vector<int>& list) {
  const int tw = int(texture.image.width), th = int(texture.image.height);
  struct Cell {
    SDL_Rect source;
    SDL_FRect dest;
    uint32_t color;
  };
  // The rectangles are collected first and drawn only once all have passed. A refusal halfway has
  // then drawn nothing, and the caller can draw the whole list as triangles without blending parts
  // of it twice.
  std::vector<Cell> cells;
  auto at = [&](int i, const void* base) { return reinterpret_cast<const uint8_t*>(base) + size_t(i) * in.stride; };
  if (list.empty() || list.size() % 6 != 0) return false;
  for (size_t t = 0; t < list.size(); t += 6) {
    int corner[4];
    int n = 0;
    for (size_t k = t; k < t + 6; ++k) {
      bool seen = false;
      for (int j = 0; j < n; ++j) seen |= corner[j] == list[k];
      if (!seen) {
        // A pair must share two vertices by index: 0,1,2,2,1,3 has the four corners 0 to 3, while
        // a fifth distinct index shows that it is no quad.
        if (n == 4) return false;
        corner[n++] = list[k];
      }
    }
    if (n != 4) return false;
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int c : corner) {
      const float* p = reinterpret_cast<const float*>(at(c, in.xy));
      x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]), y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
    }
    // u may depend on x only and v on y only.
    float u[2] = {0, 0}, v[2] = {0, 0};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    const uint32_t color = *reinterpret_cast<const uint32_t*>(at(corner[0], in.color));
    for (int c : corner) {
      const float* p = reinterpret_cast<const float*>(at(c, in.xy));
      const float* q = reinterpret_cast<const float*>(at(c, in.uv));
      if (*reinterpret_cast<const uint32_t*>(at(c, in.color)) != color) return false;
      // Every corner must lie exactly on the bounding box's edges, which turns away rotated and
      // slanted quads.
      if ((p[0] != x0 && p[0] != x1) || (p[1] != y0 && p[1] != y1)) return false;
      // Column 1 is the right edge and row 1 the bottom, so u[0], u[1] and v[0], v[1] end up as
      // left, right, top and bottom.
      const int col = p[0] == x1, row = p[1] == y1;
      if (haveU[col] && u[col] != q[0]) return false;
      if (haveV[row] && v[row] != q[1]) return false;
      u[col] = q[0], v[row] = q[1], haveU[col] = haveV[row] = true;
    }
    const float uL = u[0], uR = u[1], vT = v[0], vB = v[1];
    // Empty rectangles are refused, and so are mirrored ones, whose texture coordinates run
    // backwards and cannot be given as a source rectangle.
    if (x1 <= x0 || y1 <= y0 || uR < uL || vB < vT) return false;
    // Texel-centre coordinates: the covered area starts half a texel
    // before the first sampled centre.
    const int sx = int(std::lround(uL * tw - shift_)), sy = int(std::lround(vT * th - shift_));
    // The size comes from the difference, in which the half-texel shift cancels out: u from 0.25
    // to 0.75 on a texture 64 wide gives 32 texels.
    const int sw = int(std::lround((uR - uL) * tw)), sh = int(std::lround((vB - vT) * th));
    // A source reaching past the texture would have its remaining part stretched over the whole
    // destination, so it is left to the triangle path.
    if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > tw || sy + sh > th) return false;
    cells.push_back({{sx, sy, sw, sh}, {x0, y0, x1 - x0, y1 - y0}, color});
  }
  if (cells.empty()) return false;
  for (const Cell& cell : cells) Copy(id, texture, cell.source, cell.dest, cell.color);
  return true;
}

// Serves new textures and those being restored alike; t.image must stay filled, as it is the only
// source for a later upload.
bool SdlGfxDevice::Upload(Texture& t) {
  if (t.sdl) SDL_DestroyTexture(t.sdl);
  t.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, int(t.image.width),
                            int(t.image.height));
  if (!t.sdl) return false;
  SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
  // Nearest sampling keeps scaled texels hard-edged instead of mixing neighbours.
  SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeNearest);
  // The rows are packed without gaps, four bytes to a pixel.
  return SDL_UpdateTexture(t.sdl, nullptr, t.image.pixels.data(), int(t.image.width * 4)) == 0;
}

GfxTextureId SdlGfxDevice::AddTexture(ArgbImage image) {
  Texture t{std::move(image), nullptr};
  // Before a renderer exists the pixels are merely stored, and the Reset within CreateDevice
  // uploads them. A failed upload returns 0, the id DrawTriangles takes as no texture.
  if (renderer_ && !Upload(t)) return 0;
  const GfxTextureId id = nextTexture_++;
  textures_.emplace(id, std::move(t));
  return id;
}

uint32_t SdlGfxDevice::LoadTexture(const std::string& fileName, uint32_t colorKey, uint32_t format,
                                   GfxTextureId& texture, uint32_t& width, uint32_t& height) {
  ArgbImage image;
  // Width and height are written only on success. The texture id is left alone if loading fails
  // here, but becomes 0 if the upload fails.
  if (!renderer_ || !ImageLoader::Load(fileName, colorKey, format, image)) return kGfxNotAvailable;
  const uint32_t w = image.width, h = image.height;
  // The pixels move into the texture: a large image is held once.
  texture = AddTexture(std::move(image));
  if (!texture) return kGfxNotAvailable;
  width = w;
  height = h;
  return kGfxOk;
}

void SdlGfxDevice::ReleaseTexture(GfxTextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // The cache files its images under the texture's id, so those made from this texture go with it.
  if (cache_) cache_->Drop(id);
  if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
  textures_.erase(it);
}

uint32_t SdlGfxDevice::CreateFont(int32_t height, int32_t weight, const std::string& face, GfxFontId& font) {
  if (!renderer_) return kGfxInvalidCall;
  auto f = std::make_unique<SdlFont>(renderer_, height, weight, face);
  // A font without a usable face is destroyed on return, and the caller's id is left unchanged.
  if (!f->Ok()) return kGfxNotAvailable;
  font = nextFont_++;
  fonts_.emplace(font, std::move(f));
  return kGfxOk;
}

// Erasing the entry destroys the font and with it its atlas texture; an unknown id does nothing.
void SdlGfxDevice::ReleaseFont(GfxFontId font) { fonts_.erase(font); }

int32_t SdlGfxDevice::DrawText(GfxFontId id, const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb,
                               uint32_t outlineArgb) {
  auto it = fonts_.find(id);
  // An unknown font draws nothing, reports a height of 0 and leaves the rectangle as it was.
  if (it == fonts_.end()) return 0;
  return it->second->DrawText(text, rect, format, argb, outlineArgb);
}

uint64_t SdlGfxDevice::GlyphsRendered() const {
  uint64_t n = 0;
  // Only fonts still held are counted, so the total falls when one is released or the renderer is
  // made anew.
  for (const auto& [id, font] : fonts_) n += font->GlyphsRendered();
  return n;
}

// Without a software renderer there is no cache, and the count is 0.
uint64_t SdlGfxDevice::DrawImagesMade() const { return cache_ ? cache_->ImagesMade() : 0; }

bool SdlGfxDevice::ReadPixels(ArgbImage& image) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  // The size is asked in output pixels, which in full screen can differ from the back buffer's
  // logical size.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  image.width = uint32_t(w);
  image.height = uint32_t(h);
  // Widening w first makes the product a size_t, so it cannot overflow int.
  image.pixels.assign(size_t(w) * h, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), w * 4) == 0;
}

// In a window this belongs before Present: SDL leaves the back buffer's content undefined once it
// has been shown.
uint32_t SdlGfxDevice::SaveBackBuffer(const std::string& pngPath) {
  ArgbImage image;
  if (!ReadPixels(image)) return kGfxFail;
  // The back buffer's alpha is whatever blending left in it; a screenshot
  // shows the window, which is opaque.
  for (uint32_t& p : image.pixels) p |= 0xFF000000u;
  // The surface borrows the pixels of image rather than copying them, so image must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), int(image.width), int(image.height),
                                                            32, int(image.width * 4), SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return kGfxFail;
  const bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved ? kGfxOk : kGfxFail;
}

}  // namespace plat
