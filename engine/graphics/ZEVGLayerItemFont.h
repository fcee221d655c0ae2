#pragma once
#include <string>

#include "engine/graphics/ZEVGLayerItem.h"
#include "engine/graphics/ZEVRect.h"

// A text laid out in a rectangle with text-format flags (with the outline
// flag over an outline in its own colour).
class ZEVGLayerItemFont : public ZEVGLayerItem {
 public:
  ZEVGLayerItemFont(uint32_t fontNo, const std::string& text, uint32_t color, uint32_t format, const ZEVRect& rect,
                    uint32_t outlineColor = 0);
  uint32_t Draw() override;

 private:
  std::string text_;
  ZEVRect rect_;
  uint32_t color_;
  uint32_t format_;
  uint32_t outlineColor_;
};
