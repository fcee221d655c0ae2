#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVRect.h"

class ZEVVertexBuff;
struct ZEVVertexPLT;

// A short-lived writer that fills one vertex buffer of the graphics object.
template <class Vertex>
class ZEVVertexIF : public ZEVBase {
 public:
  ZEVVertexIF() = default;
  ~ZEVVertexIF() override = default;

  Vertex* LockVertices(ZEVVertexBuff& buffer);
  void UnlockVertices();
  uint16_t* LockIndices(ZEVVertexBuff& buffer);
  void UnlockIndices();

  // One quad as a triangle strip; texture 0 leaves the texture
  // coordinates 0.
  void SetQuad(const uint32_t colors[4], uint32_t vertexBuffNo, uint32_t textureNo, const ZEVRect& dest,
               const ZEVRect& source);
  // A nine-slice frame as an indexed triangle list: the borders keep
  // their size, the edges and the centre stretch.
  void SetFrame(uint32_t color, const ZEVRect& source, uint32_t vertexBuffNo, uint32_t textureNo, int32_t borderW,
                int32_t borderH, const ZEVRect& dest);

 private:
  ZEVVertexBuff* buffer_ = nullptr;
  Vertex* vertices_ = nullptr;
  uint16_t* indices_ = nullptr;
};

// Filled for the one vertex layout the device draws.
extern template class ZEVVertexIF<ZEVVertexPLT>;
