/*
 * Answers drawing calls without drawing, turning most of them into entries of one ordered log. A
 * typical method fills a Call, passes it to Record and goes on only if the result is kGfxOk, so a
 * scripted failure leaves outputs and stored state as they were. Textures and fonts live in maps
 * under handles counted up from 1, and the draw methods look their handle up there. Counting
 * modes, changing the layer and releasing objects leave no entry.
 */
#include "platform/headless/HeadlessGfxDevice.h"

#include "platform/common/GfxTextLayout.h"

namespace plat {

// Stamps the current layer on the call, then lets the next scripted result for its name, if one is
// queued, replace the result the caller worked out. With two results scripted for "Present", the
// first two calls take them in order and the third returns its own kGfxOk.
uint32_t HeadlessGfxDevice::Record(Call call) {
  call.layer = layer_;
  auto it = script_.find(call.op);
  if (it != script_.end() && !it->second.empty()) {
    call.result = it->second.front();
    it->second.pop_front();
  }
  calls_.push_back(std::move(call));
  // The call has been moved from by now, so its result is read back from the log.
  return calls_.back().result;
}

void HeadlessGfxDevice::Script(const std::string& op, std::initializer_list<uint32_t> results) {
  auto& queue = script_[op];
  // Appends, so scripting a name again extends its queue instead of replacing it.
  queue.insert(queue.end(), results);
}

std::vector<HeadlessGfxDevice::Call> HeadlessGfxDevice::CallsOf(const std::string& op) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

uint32_t HeadlessGfxDevice::GetDisplayMode(GfxDisplayMode& mode) {
  const uint32_t r = Record(Op("GetDisplayMode"));
  if (r == kGfxOk) mode = desktop;
  return r;
}

uint32_t HeadlessGfxDevice::GetModeCount(uint32_t format) {
  uint32_t n = 0;
  for (const GfxDisplayMode& m : modes) n += m.format == format;
  return n;
}

uint32_t HeadlessGfxDevice::EnumMode(uint32_t format, uint32_t index, GfxDisplayMode& mode) {
  Call call = Op("EnumMode");
  call.flags = format;
  call.id = index;
  // Record works on a copy, so the local call never sees a scripted result; the last log entry has
  // it.
  if (Record(call) != kGfxOk) return calls_.back().result;
  // The format is tested first, so index counts down on matching modes alone. With formats A, B, A
  // and index 1, the first A lowers it to 0, B is passed over and the third mode is returned.
  for (const GfxDisplayMode& m : modes)
    if (m.format == format && index-- == 0) {
      mode = m;
      return kGfxOk;
    }
  return kGfxInvalidCall;
}

uint32_t HeadlessGfxDevice::GetCaps(GfxDeviceType type, GfxCaps& out) {
  Call call = Op("GetCaps");
  call.flags = uint32_t(type);
  const uint32_t r = Record(call);
  if (r == kGfxOk) {
    out = caps;
    // One set of caps serves whichever type is asked for; only this field follows the request.
    out.DeviceType = uint32_t(type);
  }
  return r;
}

uint32_t HeadlessGfxDevice::CreateDevice(GfxDeviceType type, bool hardwareVertexProcessing,
                                         const GfxPresentParams& params) {
  Call call = Op("CreateDevice");
  call.flags = uint32_t(type);
  call.id = hardwareVertexProcessing;
  const uint32_t r = Record(call);
  // Stored on success alone, so after a failure LastParams still gives the last accepted set.
  if (r == kGfxOk) params_ = params;
  return r;
}

uint32_t HeadlessGfxDevice::Reset(const GfxPresentParams& params) {
  const uint32_t r = Record(Op("Reset"));
  if (r == kGfxOk) params_ = params;
  return r;
}

uint32_t HeadlessGfxDevice::Clear(uint32_t argb) {
  Call call = Op("Clear");
  call.color = argb;
  return Record(call);
}

void HeadlessGfxDevice::Notify(GfxObject object, uint32_t id, bool lost) {
  Call call = Op(lost ? "Lost" : "Restored");
  call.flags = uint32_t(object);
  call.id = id;
  Record(call);
}

uint32_t HeadlessGfxDevice::SpriteBegin(uint32_t flags) {
  Call call = Op("SpriteBegin");
  call.flags = flags;
  return Record(call);
}

uint32_t HeadlessGfxDevice::DrawSprite(GfxTextureId texture, const GfxRect& source, float x, float y, uint32_t argb) {
  Call call = Op("Sprite");
  call.id = texture;
  call.rect = source;
  call.x = x;
  call.y = y;
  call.color = argb;
  // A draw with an unknown texture is still logged, marked as failed unless a scripted result
  // overrides that.
  if (!textures_.count(texture)) call.result = kGfxInvalidCall;
  return Record(call);
}

uint32_t HeadlessGfxDevice::DrawTriangles(GfxTextureId texture, const GfxVertices& in, const uint16_t* indices,
                                          uint32_t indexCount) {
  Call call = Op("Triangles");
  call.id = texture;
  const auto* xy = reinterpret_cast<const uint8_t*>(in.xy);
  const auto* color = reinterpret_cast<const uint8_t*>(in.color);
  const auto* uv = reinterpret_cast<const uint8_t*>(in.uv);
  for (int i = 0; i < in.count; ++i) {
    // The three start pointers share one stride in bytes, which suits interleaved vertices: with a
    // stride of 20, vertex 2 is read 40 bytes past each of them.
    const size_t at = size_t(i) * in.stride;
    const float* p = reinterpret_cast<const float*>(xy + at);
    const float* t = reinterpret_cast<const float*>(uv + at);
    call.vertices.push_back({p[0], p[1], *reinterpret_cast<const uint32_t*>(color + at), t[0], t[1]});
  }
  if (indices) call.indices.assign(indices, indices + indexCount);
  // Texture 0 passes without a lookup: handles start at 1, so it stands for untextured triangles.
  if (texture != 0 && !textures_.count(texture)) call.result = kGfxInvalidCall;
  return Record(call);
}

uint32_t HeadlessGfxDevice::LoadTexture(const std::string& fileName, uint32_t colorKey, uint32_t format,
                                        GfxTextureId& texture, uint32_t& width, uint32_t& height) {
  Call call = Op("LoadTexture");
  call.text = fileName;
  call.color = colorKey;
  call.flags = format;
  ArgbImage image;
  // Decoding comes before the script is consulted, so a scripted kGfxOk lets even an undecodable
  // file through, as an image of 0 by 0.
  if (!ImageLoader::Load(fileName, colorKey, format, image)) call.result = kGfxNotAvailable;
  if (Record(call) != kGfxOk) return calls_.back().result;
  texture = nextTexture_++;
  width = image.width;
  height = image.height;
  textures_.emplace(texture, std::move(image));
  return kGfxOk;
}

void HeadlessGfxDevice::ReleaseTexture(GfxTextureId texture) { textures_.erase(texture); }

// The pointer leads into the map and stays valid until this texture is released, whatever else is
// loaded meanwhile.
const ArgbImage* HeadlessGfxDevice::TextureImage(GfxTextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? nullptr : &it->second;
}

uint32_t HeadlessGfxDevice::CreateFont(int32_t height, int32_t weight, const std::string& face, GfxFontId& font) {
  Call call = Op("CreateFont");
  call.text = face;
  // The log's slot is unsigned, so a height of -12 appears there as 4294967284, while FontOf still
  // gives -12.
  call.flags = uint32_t(height);
  if (Record(call) != kGfxOk) return calls_.back().result;
  font = nextFont_++;
  fonts_[font] = {height, weight, face};
  return kGfxOk;
}

void HeadlessGfxDevice::ReleaseFont(GfxFontId font) { fonts_.erase(font); }

const HeadlessGfxDevice::Font* HeadlessGfxDevice::FontOf(GfxFontId font) const {
  auto it = fonts_.find(font);
  return it == fonts_.end() ? nullptr : &it->second;
}

// Logs the rectangle as it was passed in, then lays the text out and returns the height of its
// bounds. With kDtCalcRect the bounds also replace rect; a failed call returns 0 and leaves rect
// alone.
int32_t HeadlessGfxDevice::DrawText(GfxFontId font, const std::string& text, GfxRect& rect, uint32_t format,
                                    uint32_t argb, uint32_t outlineArgb) {
  auto it = fonts_.find(font);
  Call call = Op("Text");
  call.id = font;
  call.text = text;
  call.rect = rect;
  call.flags = format;
  call.color = argb;
  if (format & kDtOutline) call.outlineColor = outlineArgb;
  if (it == fonts_.end()) call.result = kGfxInvalidCall;
  if (Record(call) != kGfxOk) return 0;
  GfxTextLayout layout(text, rect, format, it->second.height);
  if (format & kDtCalcRect) rect = layout.Bounds();
  return layout.Bounds().bottom - layout.Bounds().top;
}

}  // namespace plat
