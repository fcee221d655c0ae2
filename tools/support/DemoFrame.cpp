/*
 * Builds a small scene from two sides: what the engine draws it from (texture file, definition
 * texts, queued layer items) and the pixels that should come out. Both sides take their colours
 * from the same texel functions and constants and their positions from the same rectangles, so a
 * change there moves the scene and the expectation together. QueueFrame refers to layers and
 * resources by the numbers that ResourceText defines, so those two must be changed together.
 */
#include "tools/support/DemoFrame.h"

#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVGLayerItem3DSprite.h"
#include "engine/graphics/ZEVGLayerItemFont.h"
#include "engine/graphics/ZEVGLayerItemSprite.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVVertexIF.h"
#include "engine/graphics/ZEVVertexPLT.h"
#include "platform/common/GfxTypes.h"

namespace demo {

namespace {

// The texture: a 32 x 32 picture of sixteen coloured blocks at the left, a
// frame skin (8-pixel border, another centre) at the right.
constexpr uint32_t kTexW = 64, kTexH = 32;
constexpr uint32_t kBorder = 0xFFE0C040, kCentre = 0xFF203060, kQuad = 0xFF40A040;
// As large as the picture's half of the texture, 32 x 32, so each texel covers one pixel.
constexpr ZEVRect kPicture{8, 8, 40, 40};
constexpr ZEVRect kFrame{56, 8, 192, 72};
constexpr ZEVRect kFlat{8, 48, 40, 72};

// Blocks count from 0 to 15, row by row. At (31, 31) the block is 15, red is 240, green is 75, and
// x * 8 + y is 279, one bit too wide for blue. That bit lands on the lowest bit of green, which is
// already set because 255 - block * 12 is odd for every block, so the texel is 0xFFF04B17.
uint32_t PictureTexel(uint32_t x, uint32_t y) {
  const uint32_t block = (y / 8) * 4 + x / 8;
  return 0xFF000000 | (block * 16) << 16 | (255 - block * 12) << 8 | (x * 8 + y);
}

uint32_t SkinTexel(uint32_t x, uint32_t y) { return (x < 8 || x >= 24 || y < 8 || y >= 24) ? kBorder : kCentre; }

bool Inside(const ZEVRect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

void WriteBmp32(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
  ZEVBitmap bmp(width, height, 32);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = pixels[y * width + x];
      // BMP rows are stored bottom up, so the top row, y = 0, goes into the last one.
      uint8_t* out = bmp.GetPixels() + (height - 1 - y) * bmp.GetRowStride() + x * 4;
      // Lowest byte first, which gives the order blue, green, red, alpha.
      for (int i = 0; i < 4; ++i) out[i] = uint8_t(p >> (8 * i));
    }
  bmp.Save(path);
}

void WriteTexture(const std::string& path) {
  std::vector<uint32_t> pixels;
  for (uint32_t y = 0; y < kTexH; ++y)
    for (uint32_t x = 0; x < kTexW; ++x) pixels.push_back(x < 32 ? PictureTexel(x, y) : SkinTexel(x - 32, y));
  WriteBmp32(path, kTexW, kTexH, pixels);
}

std::string SystemText() {
  return "STRUCT Window = { NUMBER XPosi = -1; NUMBER YPosi = -1; NUMBER Width = 200; NUMBER Height = 120; "
         "NUMBER FullScreen = 0; STRING Caption = \"描画の確認\"; STRING ClassName = \"TarvoView\"; };\n"
         "STRUCT Graphic = { NUMBER VSyncWait = 1; NUMBER HALEnable = 1; NUMBER HVPEnable = 1; "
         "NUMBER ColorFormat = 32; NUMBER OutputCaps = 0; };\n"
         "STRUCT Network = { NUMBER Port = 2345; };\n";
}

// V1 is sized for the nine-slice frame: a 4 x 4 grid of corners makes 16 vertices, and nine quads
// of two triangles make 54 indices.
std::string ResourceText() {
  return "STRUCT GLayer = { STRUCT L1 = { STRING Type = \"SPRITE_3D\"; }; STRUCT L2 = { STRING Type = \"SPRITE\"; }; "
         "STRUCT L3 = { STRING Type = \"FONT\"; }; };\n"
         "STRUCT Font = { STRUCT F1 = { NUMBER Height = 16; NUMBER Weight = 0; STRING Face = \"ＭＳ ゴシック\"; }; };\n"
         "STRUCT Texture = { STRUCT T1 = { NUMBER Load = 1; STRING FileName = \"demo.bmp\"; NUMBER ColorKey = 0; "
         "NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; }; };\n"
         "STRUCT Vertex = {\n"
         "  STRUCT V1 = { STRING Type = \"PLT\"; NUMBER Num = 16; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 54; };\n"
         "  STRUCT V2 = { STRING Type = \"PLT\"; NUMBER Num = 4; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 0; };\n"
         "};\n";
}

void QueueFrame(ZEVGraphic& graphic) {
  ZEVVertexIF<ZEVVertexPLT> writer;
  // The source rectangle is the right half of the texture, where the skin lies.
  writer.SetFrame(0xFFFFFFFF, {32, 0, 64, 32}, 1, 1, 8, 8, kFrame);
  graphic.AddLayerItem(1, new ZEVGLayerItem3DSprite(1, 1));
  const uint32_t flat[4] = {kQuad, kQuad, kQuad, kQuad};
  writer.SetQuad(flat, 2, 0, kFlat, {});
  graphic.AddLayerItem(1, new ZEVGLayerItem3DSprite(2, 0));
  graphic.AddLayerItem(
      2, new ZEVGLayerItemSprite(1, 0xFFFFFFFF, {0, 0, 32, 32}, float(kPicture.left), float(kPicture.top)));
  graphic.AddLayerItem(3, new ZEVGLayerItemFont(1, "描画の確認 Tarvo", 0xFFFFFFFF,
                                                plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine, kTextRect));
}

std::vector<uint32_t> ExpectedFrame() {
  std::vector<uint32_t> out(size_t(kWidth) * kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      uint32_t p = 0;
      if (Inside(kPicture, x, y)) p = PictureTexel(uint32_t(x - kPicture.left), uint32_t(y - kPicture.top));
      if (Inside(kFlat, x, y)) p = kQuad;
      if (Inside(kFrame, x, y)) {
        // The border keeps its 8 pixels while the centre stretches from 16 x 16 texels to 120 x 48
        // pixels.
        const bool border =
            x < kFrame.left + 8 || x >= kFrame.right - 8 || y < kFrame.top + 8 || y >= kFrame.bottom - 8;
        p = border ? kBorder : kCentre;
      }
      out[size_t(y) * kWidth + x] = p & 0x00FFFFFF;
    }
  return out;
}

}  // namespace demo
