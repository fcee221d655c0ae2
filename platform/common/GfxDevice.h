#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/common/GfxCaps.h"
#include "platform/common/GfxTypes.h"

namespace plat {

// The drawing device under the engine's graphics object. Every call returns
// kGfxOk or a failure code; nothing throws. File names and texts are code
// page 932, file names with "\" as the engine writes them.
class GfxDevice {
 public:
  // The backend of the environment: headless under TARVO_HEADLESS=1, else
  // the SDL renderer on the main window (which must exist by then).
  static std::unique_ptr<GfxDevice> Open();
  virtual ~GfxDevice() = default;

  virtual uint32_t GetDisplayMode(GfxDisplayMode& mode) = 0;
  virtual uint32_t GetModeCount(uint32_t format) = 0;
  virtual uint32_t EnumMode(uint32_t format, uint32_t index, GfxDisplayMode& mode) = 0;
  virtual uint32_t GetCaps(GfxDeviceType type, GfxCaps& caps) = 0;

  virtual uint32_t CreateDevice(GfxDeviceType type, bool hardwareVertexProcessing, const GfxPresentParams& params) = 0;
  virtual uint32_t TestCooperativeLevel() = 0;
  virtual uint32_t Reset(const GfxPresentParams& params) = 0;
  virtual uint32_t Clear(uint32_t argb) = 0;
  virtual uint32_t BeginScene() = 0;
  virtual uint32_t EndScene() = 0;
  virtual uint32_t Present() = 0;
  virtual void Notify(GfxObject object, uint32_t id, bool lost) = 0;

  // The number of the graphic layer whose items follow (for recording).
  virtual void SetLayer(uint32_t) {}

  // Sprites and texts are drawn between SpriteBegin and SpriteEnd.
  virtual uint32_t SpriteBegin(uint32_t flags) = 0;
  virtual uint32_t SpriteEnd() = 0;
  virtual uint32_t DrawSprite(GfxTextureId texture, const GfxRect& source, float x, float y, uint32_t argb) = 0;
  virtual uint32_t LineBegin() = 0;
  virtual uint32_t LineEnd() = 0;
  // Blending and texture-stage state for pre-transformed quads.
  virtual uint32_t PrepareQuads() = 0;
  // Triangles of pre-transformed vertices (pixel centres on integers);
  // without indices a strip of vertices.count vertices.
  virtual uint32_t DrawTriangles(GfxTextureId texture, const GfxVertices& vertices, const uint16_t* indices,
                                 uint32_t indexCount) = 0;

  virtual uint32_t LoadTexture(const std::string& fileName, uint32_t colorKey, uint32_t format, GfxTextureId& texture,
                               uint32_t& width, uint32_t& height) = 0;
  virtual void ReleaseTexture(GfxTextureId texture) = 0;

  virtual uint32_t CreateFont(int32_t height, int32_t weight, const std::string& face, GfxFontId& font) = 0;
  virtual void ReleaseFont(GfxFontId font) = 0;
  // Lays the text out in the rectangle; with kDtCalcRect only measures it
  // into the rectangle. With kDtOutline each glyph lies on its outline in
  // outlineArgb (unused without). Returns the text's height in pixels, 0 on
  // failure.
  virtual int32_t DrawText(GfxFontId font, const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb,
                           uint32_t outlineArgb) = 0;

  // Writes what the frame has drawn so far as a PNG file (a host path),
  // before it is presented; kGfxNotAvailable where frames have no pixels.
  virtual uint32_t SaveBackBuffer(const std::string&) { return kGfxNotAvailable; }
};

}  // namespace plat
