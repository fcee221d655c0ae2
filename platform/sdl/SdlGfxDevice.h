#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/common/GfxDevice.h"
#include "platform/image/ImageLoader.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Vertex;
union SDL_Event;

namespace plat {

class SdlFont;
class SdlDrawCache;

// The drawing device on an SDL renderer. Vertices come with pixel centres
// on integers and are moved by half a pixel to SDL's centres; textures are
// nearest-sampled at their image size and kept on the CPU side so a renderer
// that lost them gets them back on reset.
class SdlGfxDevice : public GfxDevice {
 public:
  explicit SdlGfxDevice(SDL_Window* window);
  // A software renderer on an off-screen surface of its own, which needs
  // no display.
  static std::unique_ptr<SdlGfxDevice> OffScreen(int32_t width, int32_t height);
  ~SdlGfxDevice() override;

  uint32_t GetDisplayMode(GfxDisplayMode& mode) override;
  uint32_t GetModeCount(uint32_t format) override;
  uint32_t EnumMode(uint32_t format, uint32_t index, GfxDisplayMode& mode) override;
  uint32_t GetCaps(GfxDeviceType type, GfxCaps& caps) override;

  uint32_t CreateDevice(GfxDeviceType type, bool hardwareVertexProcessing, const GfxPresentParams& params) override;
  uint32_t TestCooperativeLevel() override;
  uint32_t Reset(const GfxPresentParams& params) override;
  uint32_t Clear(uint32_t argb) override;
  uint32_t BeginScene() override { return kGfxOk; }
  uint32_t EndScene() override { return kGfxOk; }
  uint32_t Present() override;
  void Notify(GfxObject, uint32_t, bool) override {}

  uint32_t SpriteBegin(uint32_t flags) override;
  uint32_t SpriteEnd() override { return kGfxOk; }
  uint32_t DrawSprite(GfxTextureId texture, const GfxRect& source, float x, float y, uint32_t argb) override;
  uint32_t LineBegin() override { return kGfxOk; }
  uint32_t LineEnd() override { return kGfxOk; }
  uint32_t PrepareQuads() override;
  uint32_t DrawTriangles(GfxTextureId texture, const GfxVertices& vertices, const uint16_t* indices,
                         uint32_t indexCount) override;

  uint32_t LoadTexture(const std::string& fileName, uint32_t colorKey, uint32_t format, GfxTextureId& texture,
                       uint32_t& width, uint32_t& height) override;
  void ReleaseTexture(GfxTextureId texture) override;

  uint32_t CreateFont(int32_t height, int32_t weight, const std::string& face, GfxFontId& font) override;
  void ReleaseFont(GfxFontId font) override;
  int32_t DrawText(GfxFontId font, const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb,
                   uint32_t outlineArgb) override;
  uint32_t SaveBackBuffer(const std::string& pngPath) override;

  // A texture made from pixels in memory (tests and tools).
  GfxTextureId AddTexture(ArgbImage image);
  // The renderer's output as ARGB pixels.
  bool ReadPixels(ArgbImage& image);
  // Glyphs rasterised so far by all fonts (the cache keeps the rest).
  uint64_t GlyphsRendered() const;
  // Images the draw cache has made so far.
  uint64_t DrawImagesMade() const;
  // The half-pixel move of pre-transformed vertices (0.5 unless a test
  // turns it off to show what it corrects).
  void SetPixelCentreShift(float shift) { shift_ = shift; }

 private:
  struct Texture {
    ArgbImage image;
    SDL_Texture* sdl = nullptr;
  };
  bool Upload(Texture& texture);
  uint32_t Copy(GfxTextureId id, const Texture& texture, const SDL_Rect& source, const SDL_FRect& dest, uint32_t argb);
  bool CopyRectangles(GfxTextureId id, const Texture& texture, const GfxVertices& vertices,
                      const std::vector<int>& list);
  uint32_t FillTriangles(const std::vector<SDL_Vertex>& vertices);
  // The draw cache when it serves: on a software renderer that draws at
  // the back buffer's own pixels.
  SdlDrawCache* Cache() const;
  void DestroyRenderer();
  static int OnEvent(void* self, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<GfxTextureId, Texture> textures_;
  std::map<GfxFontId, std::unique_ptr<SdlFont>> fonts_;
  std::unique_ptr<SdlDrawCache> cache_;
  // Reused from draw to draw.
  std::vector<int> list_;
  std::vector<SDL_Vertex> vertices_;
  GfxTextureId nextTexture_ = 1;
  GfxFontId nextFont_ = 1;
  bool deviceReset_ = false;
  float shift_ = 0.5f;
};

}  // namespace plat
