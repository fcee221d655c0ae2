#pragma once
#include "engine/ui/ZEVUIFrame.h"

class ZEVUIDesignButton;
struct UIColorSet;

// A push button: a frame, a caption (a resource text) and an overlay that
// shows whether it is pressed, hovered or inactive.
class ZEVUIButton : public ZEVUIFrame {
 public:
  ZEVUIButton(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t textGLayerNo,
              uint32_t textNo, uint32_t color)
      : ZEVUIFrame(rect, id, designNo, gLayerNo), TextGLayerNo(textGLayerNo), TextNo(textNo), Color(color) {}
  ~ZEVUIButton() override;

  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;

  uint32_t TextGLayerNo;
  uint32_t TextNo;
  uint32_t Color;

  // The overlay colours for the state, or null for none.
  static const UIColorSet* OverlayColors(const ZEVUI& widget, const UIColorSet& pressed, const UIColorSet& hover,
                                         const UIColorSet& inactive);

 protected:
  ZEVUIDesignButton& ButtonDesign() const;
  void ReleaseBuffers() override;

  ZEVUIVertexPool::Held overlay_;
};
