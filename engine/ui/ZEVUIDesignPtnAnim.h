#pragma once
#include <string>

#include "engine/ui/ZEVUIDesign.h"

// A cyclic animation over the pictures PictTop to PictEnd, each held for
// Hold updates.
class ZEVUIDesignPtnAnim : public ZEVUIDesign {
 public:
  ZEVUIDesignPtnAnim(uint32_t id, const std::string& record);

  uint32_t PictTop;
  uint32_t PictEnd;
  uint32_t Hold;
};
