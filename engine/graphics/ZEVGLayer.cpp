/*
 * Owns the items queued into a layer. An item is deleted once its Draw returns 0, or undrawn when
 * the queue is dropped or the layer destroyed.
 */
#include "engine/graphics/ZEVGLayer.h"

#include "engine/graphics/ZEVGLayerItem.h"

ZEVGLayer::~ZEVGLayer() { DropItems(); }

uint32_t ZEVGLayer::AddItem(ZEVGLayerItem* item) {
  items_.push_back(item);
  return uint32_t(items_.size() - 1);
}

void ZEVGLayer::DrawItems() {
  std::vector<ZEVGLayerItem*> kept;
  for (ZEVGLayerItem* item : items_) {
    if (item->Draw() == 0)
      delete item;
    else
      kept.push_back(item);
  }
  // Kept items move up in order, so indexes from AddItem may change here.
  items_.swap(kept);
}

void ZEVGLayer::DropItems() {
  for (ZEVGLayerItem* item : items_) delete item;
  items_.clear();
}
