#pragma once
#include <cstdint>

// Values shared by the engine's graphics and the drawing backends. Result
// codes keep the shape of the device codes the engine logs as "%08X".
namespace plat {

using GfxTextureId = uint32_t;  // 0: none
using GfxFontId = uint32_t;     // 0: none

constexpr uint32_t kGfxOk = 0;
constexpr uint32_t kGfxDeviceLost = 0x88760868;
constexpr uint32_t kGfxDeviceNotReset = 0x88760869;
constexpr uint32_t kGfxNotAvailable = 0x8876086A;
constexpr uint32_t kGfxInvalidCall = 0x8876086C;
constexpr uint32_t kGfxFail = 0x80004005;

// Pixel formats by their device numbers.
constexpr uint32_t kFmtA8R8G8B8 = 21;
constexpr uint32_t kFmtX8R8G8B8 = 22;
constexpr uint32_t kFmtR5G6B5 = 23;
constexpr uint32_t kFmtX1R5G5B5 = 24;
constexpr uint32_t kFmtA1R5G5B5 = 25;
constexpr uint32_t kFmtA2R10G10B10 = 35;
constexpr uint32_t kFmtD15S1 = 73;
constexpr uint32_t kFmtD24S8 = 75;

// Text format flags.
constexpr uint32_t kDtLeft = 0x0;
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtVCenter = 0x4;
constexpr uint32_t kDtBottom = 0x8;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtExpandTabs = 0x40;
constexpr uint32_t kDtNoClip = 0x100;
constexpr uint32_t kDtCalcRect = 0x400;
// The project's own, clear of the flags above: every glyph over a one-pixel
// outline of itself in the outline colour, the text's outlines all first.
constexpr uint32_t kDtOutline = 0x01000000;

enum class GfxDeviceType : uint32_t { Hal = 1, Ref = 2 };

// Objects told of a device loss and reset.
enum class GfxObject : uint32_t { Sprite, Line, Font };

struct GfxRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const GfxRect&) const = default;
};

struct GfxDisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = 0;
};

struct GfxPresentParams {
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  uint32_t backBufferFormat = 0;
  uint32_t backBufferCount = 0;
  uint32_t swapEffect = 0;  // 1: discard
  uint32_t windowed = 0;
  uint32_t autoDepthStencil = 0;
  uint32_t depthStencilFormat = 0;
  uint32_t refreshRate = 0;
  uint32_t presentInterval = 0;  // 0: wait for the retrace, 0x80000000: immediate
};

constexpr uint32_t kPresentIntervalDefault = 0;
constexpr uint32_t kPresentIntervalImmediate = 0x80000000;
constexpr uint32_t kSwapEffectDiscard = 1;

// Pre-transformed vertices as strided arrays (the engine's vertex layout).
struct GfxVertices {
  const float* xy = nullptr;
  const uint32_t* color = nullptr;
  const float* uv = nullptr;
  int32_t stride = 0;
  int32_t count = 0;
};

}  // namespace plat
