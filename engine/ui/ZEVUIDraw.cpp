/*
 * Turns drawing requests into items queued on a graphic layer. Sprite places a picture at its own
 * size, Text queues a string for a rectangle, and Quad fills a vertex buffer and queues an item
 * that refers to it.
 */
#include "engine/ui/ZEVUIDraw.h"

#include "engine/graphics/ZEVGLayerItem3DSprite.h"
#include "engine/graphics/ZEVGLayerItemFont.h"
#include "engine/graphics/ZEVGLayerItemSprite.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVVertexIF.h"
#include "engine/graphics/ZEVVertexPLT.h"
#include "engine/ui/UIColorSet.h"

ZEVRect ZEVUIDraw::PictSource(const ZEVRscPict& pict) {
  // Converts offset and size to edges: XOffset 32 and Width 16 give left 32 and right 48.
  return {int32_t(pict.XOffset), int32_t(pict.YOffset), int32_t(pict.XOffset + pict.Width),
          int32_t(pict.YOffset + pict.Height)};
}

void ZEVUIDraw::Sprite(uint32_t layerNo, uint32_t pictNo, int32_t x, int32_t y) {
  const ZEVRscPict& pict = ZEVRscMng::GetInstance().GetPict(pictNo);
  ZEVGraphic::GetInstance().AddLayerItem(
      layerNo, new ZEVGLayerItemSprite(pict.TextureNo, pict.Color, PictSource(pict), float(x), float(y)));
}

void ZEVUIDraw::Text(uint32_t layerNo, uint32_t fontNo, const std::string& text, uint32_t color, uint32_t style,
                     const ZEVRect& rect, uint32_t outlineColor) {
  ZEVGraphic::GetInstance().AddLayerItem(layerNo,
                                         new ZEVGLayerItemFont(fontNo, text, color, style, rect, outlineColor));
}

void ZEVUIDraw::Quad(uint32_t layerNo, uint32_t buffNo, const UIColorSet& colors, uint32_t textureNo,
                     const ZEVRect& dest, const ZEVRect& source) {
  // The item carries only the buffer's number, so the caller must keep the buffer from other use
  // until the item is drawn.
  ZEVVertexIF<ZEVVertexPLT>().SetQuad(colors.colors, buffNo, textureNo, dest, source);
  ZEVGraphic::GetInstance().AddLayerItem(layerNo, new ZEVGLayerItem3DSprite(buffNo, textureNo));
}
