/*
 * Creates a run of vertex buffers in the graphics object and lends out their numbers. The held
 * flag makes a repeated Take or GiveBack do nothing.
 */
#include "engine/ui/ZEVUIVertexPool.h"

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVVertexBuff.h"

ZEVUIVertexPool::ZEVUIVertexPool(uint32_t count, Shape shape) {
  if (count == 0) {
    ids_.Init(0, 0);
    return;
  }
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  uint32_t first = 0;
  for (uint32_t i = 0; i < count; ++i) {
    auto* buffer = new ZEVVertexBuff;
    if (shape == kQuad)
      buffer->Create(4, 0, 1, 0);
    else
      buffer->Create(16, 0, 1, 54);
    const uint32_t no = graphic.AddVertexBuff(buffer);
    if (i == 0) first = no;
  }
  // Counts on the buffers being numbered in a row: first 5 and count 3 give 5 to 7.
  ids_.Init(first, first + count - 1);
}

bool ZEVUIVertexPool::Take(Held& held) {
  if (held.held) return true;
  try {
    held.no = ids_.Get();
  } catch (const ZEVException&) {
    return false;  // the pool's exception has logged the shortage
  }
  held.held = true;
  return true;
}

void ZEVUIVertexPool::GiveBack(Held& held) {
  if (!held.held) return;
  ids_.Release(held.no);
  held = Held{};
}
