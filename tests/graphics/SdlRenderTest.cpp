/*
 * Draws into a 16 x 16 off-screen device and compares the pixels read back with known texels or
 * with frames drawn another way. The fixture makes and clears the device before each test; a test
 * adds textures or fonts, draws, and reads the back buffer. The draw cache tests work in presented
 * frames instead, because whether an image is made or dropped depends on what earlier frames drew.
 * Counters on the device tell whether glyphs and images were reused, which the pixels alone can't
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/common/GfxTextLayout.h"
#include "platform/image/ImageLoader.h"
#include "platform/sdl/SdlGfxDevice.h"
#include "tests/support/ScopedTempDir.h"

namespace {

using plat::ArgbImage;
using plat::SdlGfxDevice;

// One interleaved vertex of 28 bytes. GfxVertices points at the first x, color and u and steps by
// sizeof(Vertex) for each, so x to rhw and u to v must each stay adjacent.
struct Vertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

// A 4 x 4 texture whose texels all differ.
ArgbImage Distinct() {
  ArgbImage image{4, 4, {}};
  // Red rises by 16 and blue by 1 per texel while green falls by 16: texel 0 is 0xFF00FF00 and
  // texel 15 is 0xFFF00F0F. No texel equals the cleared 0, so a missing pixel can't pass for a
  // drawn one.
  for (uint32_t i = 0; i < 16; ++i) image.pixels.push_back(0xFF000000 | (i * 16) << 16 | (255 - i * 16) << 8 | i);
  return image;
}

// A quad with pixel centres on integers and texel-centre coordinates, as
// the engine's vertex writer fills it.
void DrawQuad(SdlGfxDevice& dev, plat::GfxTextureId tex, float x1, float y1, float x2, float y2, uint32_t tw,
              uint32_t th, int32_t sw, int32_t sh, const uint32_t (&colors)[4] = {~0u, ~0u, ~0u, ~0u}) {
  // Both ends get the same half texel, so a quad of sw pixels steps one texel per pixel: with tw
  // and sw of 4, u runs from 0.125 to 1.125 over 4 pixels. The value above 1 belongs to the
  // exclusive right edge.
  const float uL = 0.5f / tw, uR = (sw + 0.5f) / tw, vT = 0.5f / th, vB = (sh + 0.5f) / th;
  const Vertex v[4] = {{x1, y1, 0, 1, colors[0], uL, vT},
                       {x2, y1, 0, 1, colors[1], uR, vT},
                       {x1, y2, 0, 1, colors[2], uL, vB},
                       {x2, y2, 0, 1, colors[3], uR, vB}};
  plat::GfxVertices in{&v[0].x, &v[0].color, &v[0].u, sizeof(Vertex), 4};
  // A failed ASSERT here leaves just this helper; the calling test runs on.
  ASSERT_EQ(dev.DrawTriangles(tex, in, nullptr, 0), plat::kGfxOk);
}

class SdlRenderTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use dev without checking
  // it.
  void SetUp() override {
    dev = SdlGfxDevice::OffScreen(16, 16);
    ASSERT_TRUE(dev);
    ASSERT_EQ(dev->CreateDevice(plat::GfxDeviceType::Ref, false, params), plat::kGfxOk);
    ASSERT_EQ(dev->Clear(0), plat::kGfxOk);
  }
  uint32_t At(int x, int y) {
    ArgbImage out;
    EXPECT_TRUE(dev->ReadPixels(out));
    return out.pixels[size_t(y) * out.width + x];
  }
  // True when the 4 x 4 block at (x, y) shows every texel of the image.
  bool ShowsTexels(const ArgbImage& image, int x0, int y0, int scale) {
    ArgbImage out;
    EXPECT_TRUE(dev->ReadPixels(out));
    // Dividing by scale maps each block of pixels to one texel: at scale 2, x of 0 and 1 give
    // column 0, and 6 and 7 give column 3. The comparison includes alpha, and the block must lie
    // inside the frame.
    for (int y = 0; y < 4 * scale; ++y)
      for (int x = 0; x < 4 * scale; ++x)
        if (out.pixels[size_t(y0 + y) * out.width + x0 + x] != image.pixels[size_t(y / scale) * 4 + x / scale])
          return false;
    return true;
  }

  // The whole frame after `draw` alone on a cleared one.
  ArgbImage DrawnBy(const std::function<void()>& draw) {
    EXPECT_EQ(dev->Clear(0), plat::kGfxOk);
    draw();
    ArgbImage out;
    EXPECT_TRUE(dev->ReadPixels(out));
    return out;
  }
  // The whole frame after the text alone is drawn at the top left.
  ArgbImage Drawn(plat::GfxFontId font, const std::string& text) {
    return DrawnBy([&] {
      plat::GfxRect rect{0, 0, 16, 16};
      dev->DrawText(font, text, rect, 0, 0xFFFFFFFF, 0);
    });
  }

  plat::GfxPresentParams params{16, 16, plat::kFmtA8R8G8B8, 1, 1, 1, 0, 0, 0, plat::kPresentIntervalImmediate};
  std::unique_ptr<SdlGfxDevice> dev;
};

TEST_F(SdlRenderTest, PreTransformedQuadReproducesEveryTexel) {
  const ArgbImage image = Distinct();
  const plat::GfxTextureId tex = dev->AddTexture(image);
  DrawQuad(*dev, tex, 2, 3, 6, 7, 4, 4, 4, 4);
  EXPECT_TRUE(ShowsTexels(image, 2, 3, 1));
  EXPECT_EQ(At(6, 3), 0u);  // right edge exclusive
  EXPECT_EQ(At(2, 7), 0u);
}

TEST_F(SdlRenderTest, WithoutTheHalfPixelRuleTheTexelsSlip) {
  const ArgbImage image = Distinct();
  const plat::GfxTextureId tex = dev->AddTexture(image);
  dev->SetPixelCentreShift(0.0f);
  DrawQuad(*dev, tex, 2, 3, 6, 7, 4, 4, 4, 4);
  EXPECT_FALSE(ShowsTexels(image, 2, 3, 1));
}

TEST_F(SdlRenderTest, StretchedQuadRepeatsTexelsEvenly) {
  const ArgbImage image = Distinct();
  const plat::GfxTextureId tex = dev->AddTexture(image);
  DrawQuad(*dev, tex, 4, 4, 12, 12, 4, 4, 4, 4);
  EXPECT_TRUE(ShowsTexels(image, 4, 4, 2));
}

TEST_F(SdlRenderTest, SpriteDrawsUnscaledAtItsPosition) {
  const ArgbImage image = Distinct();
  const plat::GfxTextureId tex = dev->AddTexture(image);
  ASSERT_EQ(dev->DrawSprite(tex, {0, 0, 4, 4}, 5, 1, 0xFFFFFFFF), plat::kGfxOk);
  EXPECT_TRUE(ShowsTexels(image, 5, 1, 1));
  // The source rectangle's right and bottom are exclusive, so this is the single texel in column 1
  // of row 2, index 9; the pixel right of it stays cleared.
  ASSERT_EQ(dev->DrawSprite(tex, {1, 2, 2, 3}, 0, 10, 0xFFFFFFFF), plat::kGfxOk);
  EXPECT_EQ(At(0, 10), image.pixels[2 * 4 + 1]);
  EXPECT_EQ(At(1, 10), 0u);
}

TEST_F(SdlRenderTest, UntexturedQuadBlendsItsColour) {
  const uint32_t colors[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
  const Vertex v[4] = {{0, 0, 0, 1, colors[0], 0, 0},
                       {4, 0, 0, 1, colors[1], 0, 0},
                       {0, 4, 0, 1, colors[2], 0, 0},
                       {4, 4, 0, 1, colors[3], 0, 0}};
  plat::GfxVertices in{&v[0].x, &v[0].color, &v[0].u, sizeof(Vertex), 4};
  ASSERT_EQ(dev->DrawTriangles(0, in, nullptr, 0), plat::kGfxOk);
  EXPECT_EQ(At(0, 0) & 0x00FFFFFF, 0xFF0000u);
  EXPECT_EQ(At(3, 3) & 0x00FFFFFF, 0xFF0000u);
  EXPECT_EQ(At(4, 4), 0u);
}

TEST_F(SdlRenderTest, TextDrawsInsideItsRectangleFromCachedGlyphs) {
  plat::GfxFontId font = 0;
  ASSERT_EQ(dev->CreateFont(8, 0, "ＭＳ ゴシック", font), plat::kGfxOk);
  // At size 8 the double-byte glyph advances 8 pixels and the "a" 4, so the text covers x 2 to 13
  // and passes the rectangle's right edge at 10, which kDtNoClip allows. The value returned is the
  // height of the one line.
  plat::GfxRect rect{2, 2, 10, 10};
  EXPECT_EQ(dev->DrawText(font, "あa", rect, plat::kDtNoClip, 0xFFFFFFFF, 0), 8);
  const uint64_t rendered = dev->GlyphsRendered();
  EXPECT_EQ(rendered, 2u);
  ArgbImage out;
  ASSERT_TRUE(dev->ReadPixels(out));
  int inside = 0, outside = 0;
  for (uint32_t y = 0; y < out.height; ++y)
    for (uint32_t x = 0; x < out.width; ++x) {
      const bool in = x >= 2 && x < 14 && y >= 2 && y < 10;
      if (out.pixels[y * out.width + x] != 0) ++(in ? inside : outside);
    }
  EXPECT_GT(inside, 4);
  EXPECT_EQ(outside, 0);
  // Clipped to the rectangle: the "a" past its right edge is cut.
  ASSERT_EQ(dev->Clear(0), plat::kGfxOk);
  rect = {2, 2, 10, 10};
  dev->DrawText(font, "あa", rect, 0, 0xFFFFFFFF, 0);
  ASSERT_TRUE(dev->ReadPixels(out));
  for (uint32_t y = 0; y < out.height; ++y)
    for (uint32_t x = 10; x < out.width; ++x) EXPECT_EQ(out.pixels[y * out.width + x], 0u) << x << "," << y;
  EXPECT_EQ(dev->GlyphsRendered(), rendered);
}

// Fonts of one font file share its face: each renders at its own size,
// whichever drew last, and after a reset each atlas starts over. The
// references come from a face opened at their size.
TEST_F(SdlRenderTest, FontsSharingAFaceRenderAtTheirOwnSizeAlsoAfterAReset) {
  plat::GfxFontId small = 0, large = 0;
  ASSERT_EQ(dev->CreateFont(8, 0, "ＭＳ ゴシック", small), plat::kGfxOk);
  const ArgbImage first = Drawn(small, "い");
  // Released before the large font is made, so that the 16-pixel reference doesn't come from a
  // face already in use at 8.
  dev->ReleaseFont(small);
  ASSERT_EQ(dev->CreateFont(16, 0, "ＭＳ ゴシック", large), plat::kGfxOk);
  const ArgbImage big = Drawn(large, "い");
  ASSERT_NE(big.pixels, first.pixels);
  ASSERT_EQ(dev->CreateFont(8, 0, "ＭＳ ゴシック", small), plat::kGfxOk);
  EXPECT_EQ(Drawn(small, "い").pixels, first.pixels);
  const uint64_t rendered = dev->GlyphsRendered();
  ASSERT_EQ(dev->Reset(params), plat::kGfxOk);
  EXPECT_EQ(Drawn(large, "い").pixels, big.pixels);
  EXPECT_EQ(Drawn(small, "い").pixels, first.pixels);
  // Each font renders its one glyph again, as the reset emptied both atlases; the font ids stay
  // valid across it.
  EXPECT_EQ(dev->GlyphsRendered(), rendered + 2);
}

// The largest difference of one colour channel between two frames (the
// back buffer's alpha is never shown).
int MaxDifference(const ArgbImage& a, const ArgbImage& b) {
  int most = 0;
  // Shifts of 0, 8 and 16 visit blue, green and red. The channels become int before the
  // subtraction, so a negative difference doesn't wrap: 0xFF102030 against 0xFF112830 gives 8.
  // Frame b needs at least as many pixels as a.
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      most = std::max(most, std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF)));
  return most;
}

// An outlined text is laid out once and each glyph drawn over its own
// outline, and looks as the glyphs drawn eight times, moved one pixel each
// way, in the outline colour, with the text over them (the outline is
// opaque, so the moved glyphs' coverage adds up the same way), also where
// the rectangle cuts a glyph away.
TEST_F(SdlRenderTest, OutlinedTextLooksAsItsGlyphsDrawnMovedAround) {
  plat::GfxFontId font = 0;
  ASSERT_EQ(dev->CreateFont(8, 0, "ＭＳ ゴシック", font), plat::kGfxOk);
  const uint32_t outline = 0xFF2040C0;
  // The first rectangle is empty, so with kDtNoClip it serves just as a starting point. The second
  // is 8 wide: the first glyph fills x 3 to 10 and the "a" would start at 11.
  const struct {
    plat::GfxRect rect;
    uint32_t format;
  } cases[] = {
      {{3, 3, 3, 3}, plat::kDtNoClip}, {{3, 3, 11, 11}, 0},  // the "a" right of it cut away
  };
  for (const auto& c : cases) {
    const ArgbImage moved = DrawnBy([&] {
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          // The rectangle moves with the glyphs, so in the clipped case the cut falls at the same
          // place in each glyph.
          plat::GfxRect r{c.rect.left + dx, c.rect.top + dy, c.rect.right + dx, c.rect.bottom + dy};
          if (dx != 0 || dy != 0) dev->DrawText(font, "あa", r, c.format, outline, 0);
        }
      plat::GfxRect r = c.rect;
      dev->DrawText(font, "あa", r, c.format, 0xFFFFFFFF, 0);
    });
    const ArgbImage outlined = DrawnBy([&] {
      plat::GfxRect r = c.rect;
      EXPECT_EQ(dev->DrawText(font, "あa", r, c.format | plat::kDtOutline, 0xFFFFFFFF, outline), 8);
    });
    EXPECT_LE(MaxDifference(outlined, moved), 8) << c.format;  // each of eight blends rounds
  }
}

// A glyph is rendered once for itself and its outline.
TEST_F(SdlRenderTest, OutlinedTextRendersEachGlyphOnce) {
  plat::GfxFontId font = 0;
  ASSERT_EQ(dev->CreateFont(8, 0, "ＭＳ ゴシック", font), plat::kGfxOk);
  plat::GfxRect rect{0, 0, 16, 16};
  dev->DrawText(font, "あa", rect, plat::kDtOutline, 0xFFFFFFFF, 0xFF000000);
  EXPECT_EQ(dev->GlyphsRendered(), 2u);
  dev->DrawText(font, "aあ", rect, 0, 0xFFFFFFFF, 0);
  dev->DrawText(font, "aあ", rect, plat::kDtOutline, 0xFFFFFFFF, 0xFF000000);
  EXPECT_EQ(dev->GlyphsRendered(), 2u);
}

class SdlDrawCacheTest : public SdlRenderTest {
 protected:
  // One presented frame on a background that blending lets show through.
  ArgbImage Frame(const std::function<void()>& draw) {
    EXPECT_EQ(dev->Clear(0xFF336699), plat::kGfxOk);
    draw();
    ArgbImage out;
    EXPECT_TRUE(dev->ReadPixels(out));
    // Presented after reading, as SDL doesn't promise the back buffer's contents once it has been
    // presented.
    EXPECT_EQ(dev->Present(), plat::kGfxOk);
    return out;
  }
  ArgbImage Background() {
    return Frame([] {});
  }
};

TEST_F(SdlDrawCacheTest, WhatIsDrawnAgainComesFromAnImageThatLooksTheSame) {
  ArgbImage translucent = Distinct();
  // Alpha climbs in steps of 17 from 0 at texel 0 to 255 at texel 15, so transparent, partial and
  // opaque texels all occur.
  for (uint32_t i = 0; i < 16; ++i) translucent.pixels[i] = (translucent.pixels[i] & 0xFFFFFF) | (i * 17) << 24;
  const plat::GfxTextureId opaque = dev->AddTexture(Distinct()), faded = dev->AddTexture(translucent);
  struct Case {
    const char* what;
    std::function<void()> draw;
    int tolerance;  // blending a ready image rounds differently, by up to 2
  } cases[] = {
      {"stretched by 3 and 2.5", [&] { DrawQuad(*dev, opaque, 1, 1, 13, 11, 4, 4, 4, 4); }, 0},
      {"tinted and translucent",
       [&] {
         DrawQuad(*dev, faded, 2, 2, 14, 14, 4, 4, 4, 4, {0xC0FF8040, 0xC0FF8040, 0xC0FF8040, 0xC0FF8040});
       },
       2},
      {"tinted sprite",
       [&] {
         dev->DrawSprite(faded, {0, 0, 4, 4}, 3, 5, 0x80FFFFFF);
       },
       2},
      {"tinted sprite reaching past its texture",
       [&] {
         // Columns 4 and 5 and row 4 of the source lie outside the 4 x 4 texture; the kept image
         // must show them as the direct draw did.
         dev->DrawSprite(opaque, {2, 1, 6, 5}, 3, 5, 0xFFFF8080);
       },
       0},
      {"untextured gradient",
       [&] {
         DrawQuad(*dev, 0, 0, 1, 15, 16, 1, 1, 1, 1, {0xFFFF0000, 0x8000FF00, 0x400000FF, 0x00FFFFFF});
       },
       0},
  };
  const ArgbImage background = Background();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t made = dev->DrawImagesMade();
    const ArgbImage drawn = Frame(c.draw);
    EXPECT_EQ(dev->DrawImagesMade(), made) << "nothing is kept of what was drawn once";
    EXPECT_GT(MaxDifference(drawn, background), 0);
    // The image is made in the second identical frame; the third draws from it and is held against
    // the first, which was drawn directly.
    Frame(c.draw);
    EXPECT_EQ(dev->DrawImagesMade(), made + 1);
    EXPECT_LE(MaxDifference(Frame(c.draw), drawn), c.tolerance);
    EXPECT_EQ(dev->DrawImagesMade(), made + 1);
  }
}

TEST_F(SdlDrawCacheTest, WhatChangesEveryFrameIsDrawnAnewAndUnusedImagesAreDropped) {
  const plat::GfxTextureId tex = dev->AddTexture(Distinct());
  // argb is captured by value because the returned lambda outlives the call that made it; tex
  // lives as long as the test.
  auto tinted = [&](uint32_t argb) { return [&, argb] { dev->DrawSprite(tex, {0, 0, 4, 4}, 2, 2, argb); }; };
  for (uint32_t red = 0; red < 5; ++red) Frame(tinted(0xFF000000 | red << 16));
  EXPECT_EQ(dev->DrawImagesMade(), 0u);
  Frame(tinted(0xFF808080));
  Frame(tinted(0xFF808080));
  EXPECT_EQ(dev->DrawImagesMade(), 1u);
  // Empty frames let the unused image age until it is dropped. Had it been kept, the two draws
  // after them would leave the count at 1.
  for (int i = 0; i < 200; ++i) Background();
  Frame(tinted(0xFF808080));
  Frame(tinted(0xFF808080));
  EXPECT_EQ(dev->DrawImagesMade(), 2u) << "made anew after it was dropped";
}

TEST_F(SdlRenderTest, TheBackBufferIsSavedAsAnOpaquePngOfWhatWasDrawn) {
  const ArgbImage image = Distinct();
  const plat::GfxTextureId tex = dev->AddTexture(image);
  DrawQuad(*dev, tex, 2, 3, 6, 7, 4, 4, 4, 4);
  ScopedTempDir dir;
  ASSERT_EQ(dev->SaveBackBuffer(dir.File("shot.png")), plat::kGfxOk);
  ArgbImage saved;
  ASSERT_TRUE(plat::ImageLoader::Load(dir.File("shot.png"), 0, plat::kFmtA8R8G8B8, saved));
  ASSERT_EQ(saved.width, 16u);
  // Texel 0 was drawn at (2, 3) and texel 15 at (5, 6), opposite corners of the quad, so a flipped
  // or shifted picture fails.
  EXPECT_EQ(saved.pixels[3 * 16 + 2], image.pixels[0]);
  EXPECT_EQ(saved.pixels[6 * 16 + 5], image.pixels[15]);
  EXPECT_EQ(saved.pixels[0], 0xFF000000u) << "the cleared, transparent background is saved opaque";
  EXPECT_NE(dev->SaveBackBuffer(dir.File("no/such/folder/shot.png")), plat::kGfxOk);
}

TEST(ColorKey, ComparesTheFullArgbValue) {
  ArgbImage image{3, 1, {0xFF000000, 0x00000000, 0xFFFF00FF}};
  ArgbImage keyed = image;
  // The key must match in alpha too: opaque black turns to 0, while the pixel that was 0 already
  // stays as it is.
  plat::ImageLoader::ApplyColorKey(keyed, 0xFF000000, plat::kFmtA8R8G8B8);
  EXPECT_EQ(keyed.pixels, (std::vector<uint32_t>{0, 0, 0xFFFF00FF}));
  ArgbImage none = image;
  // Key 0 means no key, so nothing changes.
  plat::ImageLoader::ApplyColorKey(none, 0, plat::kFmtA8R8G8B8);
  EXPECT_EQ(none.pixels, image.pixels);
  ArgbImage opaque = image;
  // In a format without alpha the result is opaque throughout: the keyed 0xFFFF00FF loses its
  // colour but ends as 0xFF000000, not 0, and so does the transparent pixel.
  plat::ImageLoader::ApplyColorKey(opaque, 0xFFFF00FF, plat::kFmtX8R8G8B8);
  EXPECT_EQ(opaque.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF000000}));
}

}  // namespace
