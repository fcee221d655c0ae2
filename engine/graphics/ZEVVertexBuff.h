#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVVertexPLT.h"
#include "platform/common/GfxTypes.h"

// A buffer of pre-transformed vertices and optional 16-bit indices, filled
// by the vertex writer and drawn with the primitive type its last fill set.
class ZEVVertexBuff : public ZEVBase {
 public:
  static constexpr uint32_t kStride = 28;
  static constexpr uint32_t kFvf = 0x144;
  static constexpr uint32_t kTriangleList = 4;
  static constexpr uint32_t kTriangleStrip = 5;
  static constexpr uint32_t kMaxVertices = 0x10000;  // what 16-bit indices reach

  ZEVVertexBuff() = default;
  ~ZEVVertexBuff() override = default;

  void Create(uint32_t vertexNum, uint32_t usage, uint32_t pool, uint32_t indexNum);
  // Draws the filled primitives with a device texture (0: untextured).
  uint32_t Draw(plat::GfxTextureId texture) const;

  uint32_t GetVertexNum() const { return vertexNum_; }
  uint32_t GetIndexNum() const { return indexNum_; }
  bool HasIndices() const { return indexNum_ != 0; }
  uint32_t GetPrimType() const { return primType_; }
  uint32_t GetPrimCount() const { return primCount_; }
  void SetPrimitives(uint32_t type, uint32_t count) {
    primType_ = type;
    primCount_ = count;
  }
  ZEVVertexPLT* Vertices() { return vertices_.data(); }
  uint16_t* Indices() { return indices_.data(); }
  const std::vector<ZEVVertexPLT>& GetVertices() const { return vertices_; }
  const std::vector<uint16_t>& GetIndices() const { return indices_; }

 private:
  std::vector<ZEVVertexPLT> vertices_;
  std::vector<uint16_t> indices_;
  uint32_t vertexNum_ = 0;
  uint32_t indexNum_ = 0;
  uint32_t usage_ = 0;
  uint32_t pool_ = 0;
  uint32_t primType_ = 0;
  uint32_t primCount_ = 0;
};
