#pragma once
#include <string>

#include "engine/ui/ZEVUIDesign.h"

// A check box: three pictures from PictBaseNo (unchecked, checked,
// inactive) and a caption after a fixed gap.
class ZEVUIDesignCheck : public ZEVUIDesign {
 public:
  static constexpr int32_t kCaptionGap = 4;

  ZEVUIDesignCheck(uint32_t id, const std::string& record);

  uint32_t PictBaseNo;
  uint32_t FontNo;
  uint32_t Style;
};
