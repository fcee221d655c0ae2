#pragma once
#include "engine/ui/ZEVUIDesign.h"

// A picture drawn at its own size: nothing beyond the ID.
class ZEVUIDesignImage : public ZEVUIDesign {
 public:
  explicit ZEVUIDesignImage(uint32_t id) : ZEVUIDesign(id) {}
};
