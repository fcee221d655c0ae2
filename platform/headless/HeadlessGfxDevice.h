#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/common/GfxDevice.h"
#include "platform/image/ImageLoader.h"

namespace plat {

// A drawing device without a display: it records every call so that tests
// can read back what was drawn, and takes scripted results for any call.
class HeadlessGfxDevice : public GfxDevice {
 public:
  struct Vertex {
    float x, y;
    uint32_t color;
    float u, v;
  };
  struct Call {
    std::string op;
    uint32_t layer = 0;  // the graphic layer drawing when the call came
    uint32_t id = 0;     // texture, font or notified object id
    uint32_t flags = 0;  // sprite flags, text format, object kind, device type
    uint32_t color = 0;
    uint32_t outlineColor = 0;  // a text's, with kDtOutline
    GfxRect rect;               // sprite source or text rectangle
    float x = 0, y = 0;
    std::string text;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    uint32_t result = kGfxOk;
  };
  struct Font {
    int32_t height;
    int32_t weight;
    std::string face;
  };

  uint32_t GetDisplayMode(GfxDisplayMode& mode) override;
  uint32_t GetModeCount(uint32_t format) override;
  uint32_t EnumMode(uint32_t format, uint32_t index, GfxDisplayMode& mode) override;
  uint32_t GetCaps(GfxDeviceType type, GfxCaps& caps) override;

  uint32_t CreateDevice(GfxDeviceType type, bool hardwareVertexProcessing, const GfxPresentParams& params) override;
  uint32_t TestCooperativeLevel() override { return Record(Op("TestCooperativeLevel")); }
  uint32_t Reset(const GfxPresentParams& params) override;
  uint32_t Clear(uint32_t argb) override;
  uint32_t BeginScene() override { return Record(Op("BeginScene")); }
  uint32_t EndScene() override { return Record(Op("EndScene")); }
  uint32_t Present() override { return Record(Op("Present")); }
  void Notify(GfxObject object, uint32_t id, bool lost) override;

  void SetLayer(uint32_t layer) override { layer_ = layer; }
  uint32_t SpriteBegin(uint32_t flags) override;
  uint32_t SpriteEnd() override { return Record(Op("SpriteEnd")); }
  uint32_t DrawSprite(GfxTextureId texture, const GfxRect& source, float x, float y, uint32_t argb) override;
  uint32_t LineBegin() override { return Record(Op("LineBegin")); }
  uint32_t LineEnd() override { return Record(Op("LineEnd")); }
  uint32_t PrepareQuads() override { return Record(Op("PrepareQuads")); }
  uint32_t DrawTriangles(GfxTextureId texture, const GfxVertices& vertices, const uint16_t* indices,
                         uint32_t indexCount) override;

  uint32_t LoadTexture(const std::string& fileName, uint32_t colorKey, uint32_t format, GfxTextureId& texture,
                       uint32_t& width, uint32_t& height) override;
  void ReleaseTexture(GfxTextureId texture) override;

  uint32_t CreateFont(int32_t height, int32_t weight, const std::string& face, GfxFontId& font) override;
  void ReleaseFont(GfxFontId font) override;
  int32_t DrawText(GfxFontId font, const std::string& text, GfxRect& rect, uint32_t format, uint32_t argb,
                   uint32_t outlineArgb) override;

  // The next results of a call by its name ("Present", "Reset", ...);
  // calls without a scripted result succeed.
  void Script(const std::string& op, std::initializer_list<uint32_t> results);
  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of one name, in order.
  std::vector<Call> CallsOf(const std::string& op) const;
  void ClearCalls() { calls_.clear(); }

  const ArgbImage* TextureImage(GfxTextureId texture) const;
  size_t LiveTextures() const { return textures_.size(); }
  const Font* FontOf(GfxFontId font) const;
  const GfxPresentParams& LastParams() const { return params_; }

  GfxDisplayMode desktop{1024, 768, 60, kFmtX8R8G8B8};
  std::vector<GfxDisplayMode> modes;
  GfxCaps caps;

 private:
  static Call Op(const char* name) {
    Call call;
    call.op = name;
    return call;
  }
  uint32_t Record(Call call);

  std::map<std::string, std::deque<uint32_t>> script_;
  std::vector<Call> calls_;
  std::map<GfxTextureId, ArgbImage> textures_;
  std::map<GfxFontId, Font> fonts_;
  GfxTextureId nextTexture_ = 1;
  GfxFontId nextFont_ = 1;
  GfxPresentParams params_;
  uint32_t layer_ = 0;
};

}  // namespace plat
