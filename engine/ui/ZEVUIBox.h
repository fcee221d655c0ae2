/*
 * Declares a box that keeps its layer and corner colours itself and takes only the buffer pool
 * from its design.
 */
#pragma once
#include "engine/ui/UIColorSet.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIVertexPool.h"

// An untextured rectangle with a colour at each corner.
class ZEVUIBox : public ZEVUI {
 public:
  ZEVUIBox(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, const UIColorSet& colors)
      : ZEVUI(rect, id, designNo), GLayerNo(gLayerNo), Colors(colors) {}
  ~ZEVUIBox() override;

  void Update() override;
  void Draw(int32_t x, int32_t y) override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
  void OnSetup() override;
  void OnClose() override;

  uint32_t GLayerNo;
  UIColorSet Colors;

 private:
  void ReleaseBuffer();

  // Held for the pool; Clone passes none on, so the copy takes its own buffer.
  ZEVUIVertexPool::Held quad_;
};
