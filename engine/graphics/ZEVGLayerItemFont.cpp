/*
 * Holds a text with its layout until the layer draws it once with the numbered font.
 */
#include "engine/graphics/ZEVGLayerItemFont.h"

#include "engine/graphics/ZEVFont.h"
#include "engine/graphics/ZEVGraphic.h"

// Going through c_str() cuts the text at the first NUL byte.
ZEVGLayerItemFont::ZEVGLayerItemFont(uint32_t fontNo, const std::string& text, uint32_t color, uint32_t format,
                                     const ZEVRect& rect, uint32_t outlineColor)
    : ZEVGLayerItem(kFont, fontNo),
      text_(text.c_str()),
      rect_(rect),
      color_(color),
      format_(format),
      outlineColor_(outlineColor) {}

uint32_t ZEVGLayerItemFont::Draw() {
  // DrawText takes the rectangle by non-const reference, so it gets a copy.
  ZEVRect rect = rect_;
  ZEVGraphic::GetInstance().GetFont(GetResourceNo())->DrawText(text_, rect, format_, color_, outlineColor_);
  return 0;
}
