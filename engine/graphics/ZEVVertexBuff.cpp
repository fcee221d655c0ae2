/*
 * Keeps vertices and indices in ordinary vectors and hands them to the device as one triangle
 * draw. Create sizes the vectors, a writer fills them and sets the primitive type and count, and
 * Draw chooses the indexed, plain list or strip form from those.
 */
#include "engine/graphics/ZEVVertexBuff.h"

#include <algorithm>

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"

void ZEVVertexBuff::Create(uint32_t vertexNum, uint32_t usage, uint32_t pool, uint32_t indexNum) {
  // Emptied before the checks, so a refused size leaves no vertices or indices behind.
  vertices_.clear();
  indices_.clear();
  vertexNum_ = indexNum_ = 0;
  if (vertexNum > kMaxVertices) ZEV_THROW(kExcDeviceFailed, "頂点の確保に失敗");
  if (indexNum > kMaxVertices * 6) ZEV_THROW(kExcDeviceFailed, "頂点インデックスの確保に失敗");
  vertices_.resize(vertexNum);
  indices_.resize(indexNum);
  vertexNum_ = vertexNum;
  indexNum_ = indexNum;
  usage_ = usage;
  pool_ = pool;
}

uint32_t ZEVVertexBuff::Draw(plat::GfxTextureId texture) const {
  // The primitives drawn never reach past the vertices and indices held.
  plat::GfxVertices v;
  v.xy = &vertices_.data()->x;
  v.color = &vertices_.data()->color;
  v.uv = &vertices_.data()->u;
  v.stride = kStride;
  plat::GfxDevice& device = ZEVGraphic::GetInstance().GetDevice();
  if (vertices_.empty() || primCount_ == 0) return plat::kGfxOk;
  if (primType_ == kTriangleList && HasIndices()) {
    v.count = int32_t(vertexNum_);
    return device.DrawTriangles(texture, v, indices_.data(), std::min(primCount_ * 3, indexNum_));
  }
  if (primType_ == kTriangleList) {
    // A list without indices gets the indices 0, 1, 2 and so on: 2 triangles over 6 vertices use 0
    // to 5.
    v.count = int32_t(std::min(primCount_ * 3, vertexNum_));
    std::vector<uint16_t> list(size_t(v.count));
    for (size_t i = 0; i < list.size(); ++i) list[i] = uint16_t(i);
    return device.DrawTriangles(texture, v, list.data(), uint32_t(list.size()));
  }
  // A strip of n triangles uses n + 2 vertices, so 2 triangles take 4.
  v.count = int32_t(std::min(primCount_ + 2, vertexNum_));
  return device.DrawTriangles(texture, v, nullptr, 0);
}
