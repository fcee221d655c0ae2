/*
 * Fills a numbered vertex buffer of the graphics object with either a single quad or a nine-slice
 * frame in screen pixels. Both fills check the buffer's size first, turn texel positions into
 * texture coordinates, write through a lock and unlock pair, and finally set the primitive type
 * and count that the buffer's Draw reads. The buffer must have been created with enough room
 * beforehand, as nothing here resizes it.
 */
#include "engine/graphics/ZEVVertexIF.h"

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVVertexBuff.h"
#include "engine/graphics/ZEVVertexPLT.h"

namespace {

// The top-level size of a texture that must be loaded.
ZEVSurfaceDesc LoadedSize(uint32_t textureNo) {
  ZEVTexture* texture = ZEVGraphic::GetInstance().GetTexture(textureNo);
  // An unloaded texture has no valid width and height, and TexCoord divides by them.
  if (textureNo == 0 || !texture->IsLoaded())
    ZEV_THROW(kExcMalformed, "テクスチャが未生成(no=%u, fname=%s)", textureNo, texture->GetFileName().c_str());
  ZEVSurfaceDesc desc;
  texture->GetSize(desc);
  return desc;
}

// Texel centres, as the device samples them.
float TexCoord(int32_t texel, uint32_t size) { return (float(texel) + 0.5f) / float(size); }

}  // namespace

// No mutex is involved: the lock is the raw pointer kept until UnlockVertices, which throws if
// none is held. Creating the buffer again in between would leave that pointer dangling.
template <class Vertex>
Vertex* ZEVVertexIF<Vertex>::LockVertices(ZEVVertexBuff& buffer) {
  buffer_ = &buffer;
  vertices_ = buffer.Vertices();
  if (!vertices_) ZEV_THROW(kExcDeviceFailed, "頂点のロックに失敗");
  return vertices_;
}

template <class Vertex>
void ZEVVertexIF<Vertex>::UnlockVertices() {
  if (!vertices_) ZEV_THROW(kExcDeviceFailed, "頂点のアンロックに失敗");
  vertices_ = nullptr;
}

template <class Vertex>
uint16_t* ZEVVertexIF<Vertex>::LockIndices(ZEVVertexBuff& buffer) {
  buffer_ = &buffer;
  indices_ = buffer.Indices();
  if (!indices_) ZEV_THROW(kExcDeviceFailed, "インデックスのロックに失敗");
  return indices_;
}

template <class Vertex>
void ZEVVertexIF<Vertex>::UnlockIndices() {
  if (!indices_) ZEV_THROW(kExcDeviceFailed, "インデックスのアンロックに失敗");
  indices_ = nullptr;
}

template <class Vertex>
void ZEVVertexIF<Vertex>::SetQuad(const uint32_t colors[4], uint32_t vertexBuffNo, uint32_t textureNo,
                                  const ZEVRect& dest, const ZEVRect& source) {
  ZEVVertexBuff& vb = *ZEVGraphic::GetInstance().GetVertexBuff(vertexBuffNo);
  if (vb.GetVertexNum() < 4) ZEV_THROW(kExcMalformed, "頂点数が不足(%d / 4)", int(vb.GetVertexNum()));
  // Unlike SetFrame, which accepts spare indices, a quad insists on a buffer made with none.
  if (vb.GetIndexNum() != 0) ZEV_THROW(kExcMalformed, "インデックスは不要(%d / 0)", int(vb.GetIndexNum()));
  const float x1 = float(dest.left), y1 = float(dest.top), x2 = float(dest.right), y2 = float(dest.bottom);
  float uL = 0, uR = 0, vT = 0, vB = 0;
  if (textureNo != 0) {
    const ZEVSurfaceDesc size = LoadedSize(textureNo);
    // Each edge is taken at its texel's centre: in a texture 64 wide, left 0 gives 0.5 / 64 and
    // right 63 gives 63.5 / 64.
    uL = TexCoord(source.left, size.Width);
    uR = TexCoord(source.right, size.Width);
    vT = TexCoord(source.top, size.Height);
    vB = TexCoord(source.bottom, size.Height);
  }
  Vertex* v = LockVertices(vb);
  // The order top left, top right, bottom left, bottom right matters: the strip forms triangles
  // 0-1-2 and 1-2-3, which together cover the quad.
  v[0] = {x1, y1, 0.0f, 1.0f, colors[0], uL, vT};
  v[1] = {x2, y1, 0.0f, 1.0f, colors[1], uR, vT};
  v[2] = {x1, y2, 0.0f, 1.0f, colors[2], uL, vB};
  v[3] = {x2, y2, 0.0f, 1.0f, colors[3], uR, vB};
  UnlockVertices();
  vb.SetPrimitives(ZEVVertexBuff::kTriangleStrip, 2);
}

template <class Vertex>
void ZEVVertexIF<Vertex>::SetFrame(uint32_t color, const ZEVRect& source, uint32_t vertexBuffNo, uint32_t textureNo,
                                   int32_t bw, int32_t bh, const ZEVRect& dest) {
  ZEVVertexBuff& vb = *ZEVGraphic::GetInstance().GetVertexBuff(vertexBuffNo);
  if (vb.GetVertexNum() < 16) ZEV_THROW(kExcMalformed, "頂点数が不足(%d / 16)", int(vb.GetVertexNum()));
  if (vb.GetIndexNum() < 54) ZEV_THROW(kExcMalformed, "インデックス数が不足(%d / 54)", int(vb.GetIndexNum()));
  // Texture 0 is refused here, whereas SetQuad accepts it. The throw comes before anything is
  // written to the buffer.
  const ZEVSurfaceDesc size = LoadedSize(textureNo);
  // Four column positions bound the three slices: left 10, right 110 and bw 8 give 10, 18, 102 and
  // 110.
  const float X[4] = {float(dest.left), float(dest.left + bw), float(dest.right - bw), float(dest.right)};
  const float Y[4] = {float(dest.top), float(dest.top + bh), float(dest.bottom - bh), float(dest.bottom)};
  // The same bw is used in the source, so the borders are not scaled: left 0, right 31 and bw 8
  // pick texels 0, 8, 23 and 31.
  const float U[4] = {TexCoord(source.left, size.Width), TexCoord(source.left + bw, size.Width),
                      TexCoord(source.right - bw, size.Width), TexCoord(source.right, size.Width)};
  const float V[4] = {TexCoord(source.top, size.Height), TexCoord(source.top + bh, size.Height),
                      TexCoord(source.bottom - bh, size.Height), TexCoord(source.bottom, size.Height)};
  Vertex* v = LockVertices(vb);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) v[4 * r + c] = {X[c], Y[r], 0.0f, 1.0f, color, U[c], V[r]};
  UnlockVertices();
  uint16_t* idx = LockIndices(vb);
  int n = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // k is the top left corner of a cell in the 4 by 4 grid. For the centre cell, r = 1 and c =
      // 1, k is 5 and its two triangles are 5, 6, 9 and 9, 6, 10.
      const uint16_t k = uint16_t(4 * r + c);
      for (uint16_t i : {k, uint16_t(k + 1), uint16_t(k + 4), uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 5)})
        idx[n++] = i;
    }
  UnlockIndices();
  // Nine cells of two triangles make 18, which use the 54 indices checked above.
  vb.SetPrimitives(ZEVVertexBuff::kTriangleList, 18);
}

// The member bodies are visible only here, so another vertex type needs its own instantiation
// line.
template class ZEVVertexIF<ZEVVertexPLT>;
