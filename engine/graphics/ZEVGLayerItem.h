#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"

// One thing to draw in a graphic layer this frame.
class ZEVGLayerItem : public ZEVBase {
 public:
  static constexpr uint32_t kSprite = 1;
  static constexpr uint32_t kFont = 3;
  static constexpr uint32_t kSprite3D = 4;

  ZEVGLayerItem(uint32_t kind, uint32_t resourceNo) : kind_(kind), resourceNo_(resourceNo) {}
  ~ZEVGLayerItem() override = default;

  // 0: done, drop the item; non-zero: keep it for the next frame.
  virtual uint32_t Draw() = 0;

  uint32_t GetKind() const { return kind_; }
  uint32_t GetResourceNo() const { return resourceNo_; }

 private:
  uint32_t kind_;
  uint32_t resourceNo_;
};
