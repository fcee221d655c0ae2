/*
 * Fills vertex buffers with quads and nine-slice frames, checks the coordinates, indices and
 * errors, then draws them through layer items. SetUp builds one set of buffers, valid ones next to
 * some that are too small or of the wrong kind, and the writer fills them by number. Vertices
 * returns a reference, so what a test holds is the buffer's own data and not a snapshot.
 */
#include <optional>

#include "engine/graphics/ZEVGLayerItem3DSprite.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVVertexBuff.h"
#include "engine/graphics/ZEVVertexIF.h"
#include "engine/graphics/ZEVVertexPLT.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

class VertexTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    writer.emplace();  // an engine object: made once the engine runs in the test's folder
    WriteBmp32("tex.bmp", 256, 4, std::vector<uint32_t>(256 * 4, 0xFF808080));
    // V1 suits a quad and V2 a frame, whose 9 cells take 6 indices each, 54 together. V3 and V6
    // are one vertex short, V4 is one index short, and V5 has indices, which a quad buffer must
    // not have.
    Build(R"(
STRUCT GLayer = { STRUCT L1 = { STRING Type = "SPRITE_3D"; }; };
STRUCT Texture = { STRUCT T1 = { NUMBER Load = 1; STRING FileName = "tex.bmp"; NUMBER ColorKey = 0; NUMBER Usage = 0; NUMBER Format = 21; NUMBER Pool = 1; NUMBER Filter = 1; }; };
STRUCT Vertex = {
  STRUCT V1 = { STRING Type = "PLT"; NUMBER Num = 4; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 0; };
  STRUCT V2 = { STRING Type = "PLT"; NUMBER Num = 16; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 54; };
  STRUCT V3 = { STRING Type = "PLT"; NUMBER Num = 3; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 0; };
  STRUCT V4 = { STRING Type = "PLT"; NUMBER Num = 16; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 53; };
  STRUCT V5 = { STRING Type = "PLT"; NUMBER Num = 4; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 6; };
  STRUCT V6 = { STRING Type = "PLT"; NUMBER Num = 15; NUMBER Usage = 0; NUMBER Pool = 1; NUMBER IndexNum = 54; };
};
)");
  }
  const std::vector<ZEVVertexPLT>& Vertices(uint32_t no) { return graphic->GetVertexBuff(no)->GetVertices(); }

  void TearDown() override {
    // The reverse of SetUp: the writer is an engine object, so it goes before the base fixture is
    // torn down.
    writer.reset();
    GraphicsTest::TearDown();
  }

  std::optional<ZEVVertexIF<ZEVVertexPLT>> writer;
  const uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
};

TEST_F(VertexTest, QuadSamplesTexelCentres) {
  const uint32_t colors[4] = {1, 2, 3, 4};
  writer->SetQuad(colors, 1, 1, {10, 20, 42, 52}, {0, 0, 32, 32});
  const auto& v = Vertices(1);
  // The half texel is added at both edges, so 32 pixels step over 32 texels one by one.
  EXPECT_FLOAT_EQ(v[0].u, 0.5f / 256);
  EXPECT_FLOAT_EQ(v[1].u, 32.5f / 256);
  EXPECT_FLOAT_EQ(v[0].v, 0.5f / 4);
  EXPECT_FLOAT_EQ(v[3].v, 32.5f / 4);
  EXPECT_EQ((std::vector<float>{v[0].x, v[0].y, v[3].x, v[3].y}), (std::vector<float>{10, 20, 42, 52}));
  EXPECT_EQ((std::vector<uint32_t>{v[0].color, v[1].color, v[2].color, v[3].color}),
            (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(v[2].z, 0.0f);
  EXPECT_EQ(v[2].rhw, 1.0f);
  EXPECT_EQ(graphic->GetVertexBuff(1)->GetPrimType(), ZEVVertexBuff::kTriangleStrip);
  EXPECT_EQ(graphic->GetVertexBuff(1)->GetPrimCount(), 2u);

  // Texture 0 makes an untextured quad: the source rectangle is ignored and u and v are 0.
  writer->SetQuad(colors, 1, 0, {0, 0, 5, 5}, {3, 3, 9, 9});
  for (const ZEVVertexPLT& p : Vertices(1)) EXPECT_TRUE(p.u == 0 && p.v == 0);
}

TEST_F(VertexTest, FrameIsANineSliceGrid) {
  writer->SetFrame(0xFF00FF00, {0, 0, 24, 3}, 2, 1, 8, 1, {100, 50, 200, 90});
  const auto& v = Vertices(2);
  // The borders of 8 and 1 come off each side: 100 + 8 = 108 and 200 - 8 = 192 across, 51 and 89
  // down. The texture columns split the same way, at 8 and 24 - 8 = 16, each with the half texel
  // added.
  const float X[4] = {100, 108, 192, 200}, Y[4] = {50, 51, 89, 90};
  const float U[4] = {0.5f / 256, 8.5f / 256, 16.5f / 256, 24.5f / 256};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(v[4 * r + c].x, X[c]);
      EXPECT_EQ(v[4 * r + c].y, Y[r]);
      EXPECT_FLOAT_EQ(v[4 * r + c].u, U[c]);
      EXPECT_EQ(v[4 * r + c].color, 0xFF00FF00u);
    }
  const std::vector<uint16_t>& idx = graphic->GetVertexBuff(2)->GetIndices();
  ASSERT_EQ(idx.size(), 54u);
  // Two triangles per cell over rows of 4 vertices: the cell whose top left vertex is n uses n, n
  // + 1, n + 4 and n + 5.
  EXPECT_EQ(std::vector<uint16_t>(idx.begin(), idx.begin() + 6), (std::vector<uint16_t>{0, 1, 4, 4, 1, 5}));
  EXPECT_EQ(std::vector<uint16_t>(idx.end() - 6, idx.end()), (std::vector<uint16_t>{10, 11, 14, 14, 11, 15}));
  EXPECT_EQ(graphic->GetVertexBuff(2)->GetPrimCount(), 18u);

  // Narrower than both borders: the centre column turns over.
  writer->SetFrame(0xFFFFFFFF, {0, 0, 24, 3}, 2, 1, 8, 1, {0, 0, 10, 10});
  // The left border ends at 8 and the right one starts at 10 - 8 = 2.
  EXPECT_GT(Vertices(2)[1].x, Vertices(2)[2].x);
}

TEST_F(VertexTest, BuffersTooSmallAndUnloadedTexturesAreRefused) {
  EXPECT_EQ(RaisedCode([&] { writer->SetQuad(white, 3, 1, {}, {}); }), kExcMalformed);     // 3 vertices
  EXPECT_EQ(RaisedCode([&] { writer->SetQuad(white, 5, 1, {}, {}); }), kExcMalformed);     // has indices
  EXPECT_EQ(RaisedCode([&] { writer->SetFrame(0, {}, 6, 1, 1, 1, {}); }), kExcMalformed);  // 15 vertices
  EXPECT_EQ(RaisedCode([&] { writer->SetFrame(0, {}, 4, 1, 1, 1, {}); }), kExcMalformed);  // 53 indices
  EXPECT_EQ(RaisedCode([&] { writer->SetFrame(0, {}, 2, 0, 1, 1, {}); }), kExcMalformed);  // texture 0
  graphic->GetTexture(1)->Release();
  EXPECT_EQ(RaisedCode([&] { writer->SetFrame(0, {}, 2, 1, 1, 1, {}); }), kExcMalformed);
  EXPECT_EQ(RaisedCode([&] { writer->SetQuad(white, 1, 1, {}, {}); }), kExcMalformed);
  // Texture 1 is still unloaded here, yet the error is the one for the missing buffer, so that
  // check comes first.
  EXPECT_EQ(RaisedCode([&] { writer->SetQuad(white, 7, 1, {}, {}); }), kExcInvalidRecord);  // no such buffer
}

TEST_F(VertexTest, ThreeDimensionalItemsDrawTheirFilledBuffer) {
  writer->SetFrame(0xFFFFFFFF, {0, 0, 24, 3}, 2, 1, 8, 1, {0, 0, 64, 32});
  writer->SetQuad(white, 1, 0, {0, 0, 4, 4}, {});
  graphic->AddLayerItem(1, new ZEVGLayerItem3DSprite(2, 1));
  graphic->AddLayerItem(1, new ZEVGLayerItem3DSprite(1, 0));
  // Drops the calls recorded during setup, so that the counts below are those of DrawLayers.
  device->ClearCalls();
  graphic->DrawLayers();
  const auto draws = device->CallsOf("Triangles");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].id, graphic->GetTexture(1)->GetDeviceTexture());
  EXPECT_EQ(draws[0].vertices.size(), 16u);
  EXPECT_EQ(draws[0].indices.size(), 54u);
  EXPECT_EQ(draws[1].id, 0u);  // untextured
  EXPECT_EQ(draws[1].vertices.size(), 4u);
  EXPECT_TRUE(draws[1].indices.empty());
  EXPECT_EQ(device->CallsOf("PrepareQuads").size(), 1u);
}

}  // namespace
