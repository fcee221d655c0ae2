#pragma once
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIVertexPool.h"

class ZEVUIDesignFrame;

// A nine-slice frame: the design's bordered picture stretched over the
// widget, its borders kept at FrameW x FrameH.
class ZEVUIFrame : public ZEVUI {
 public:
  ZEVUIFrame(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo)
      : ZEVUI(rect, id, designNo), GLayerNo(gLayerNo) {}
  ~ZEVUIFrame() override;

  void Update() override;
  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
  // Inside the borders.
  void GetClientRect(ZEVRect& rect) const override;
  void OnSetup() override;
  void OnClose() override;

  uint32_t GLayerNo;

 protected:
  ZEVUIDesignFrame& FrameDesign() const;
  virtual void ReleaseBuffers();
  // The screen rectangle shrunk by the borders.
  ZEVRect InnerRect(int32_t x, int32_t y) const;

  ZEVUIVertexPool::Held frame_;
};
