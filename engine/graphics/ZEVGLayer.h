#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ZEVBase.h"

class ZEVGLayerItem;

// A numbered graphic layer: the items queued into it this frame, drawn in
// queue order after the device is prepared for the layer's kind.
class ZEVGLayer : public ZEVBase {
 public:
  static constexpr uint32_t kSprite = 1;
  static constexpr uint32_t kLine = 2;
  static constexpr uint32_t kFont = 3;
  static constexpr uint32_t kSprite3D = 4;

  explicit ZEVGLayer(uint32_t kind) : kind_(kind) {}
  ~ZEVGLayer() override;

  // Non-zero when the layer may draw this frame.
  virtual uint32_t Begin() = 0;
  virtual void End() = 0;

  uint32_t GetKind() const { return kind_; }
  // Takes the item; returns its index in the queue.
  uint32_t AddItem(ZEVGLayerItem* item);
  void DrawItems();
  // Drops the queue undrawn.
  void DropItems();
  size_t GetItemCount() const { return items_.size(); }

 private:
  uint32_t kind_;
  std::vector<ZEVGLayerItem*> items_;
};
