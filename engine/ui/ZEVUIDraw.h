#pragma once
#include <cstdint>
#include <string>

#include "engine/graphics/ZEVRect.h"
#include "engine/graphics/ZEVRscPict.h"

class ZEVUIVertexPool;
struct UIColorSet;

// The draw items widgets queue into graphic layers.
class ZEVUIDraw {
 public:
  static ZEVRect PictSource(const ZEVRscPict& pict);
  // Picture part pictNo at its own size with its top-left at (x, y).
  static void Sprite(uint32_t layerNo, uint32_t pictNo, int32_t x, int32_t y);
  // With the outline flag in style, over an outline in outlineColor.
  static void Text(uint32_t layerNo, uint32_t fontNo, const std::string& text, uint32_t color, uint32_t style,
                   const ZEVRect& rect, uint32_t outlineColor = 0);
  // Fills the quad buffer and queues it.
  static void Quad(uint32_t layerNo, uint32_t buffNo, const UIColorSet& colors, uint32_t textureNo, const ZEVRect& dest,
                   const ZEVRect& source);
};
