#pragma once
#include <string>

#include "engine/ui/ZEVUIDesign.h"

// The font and text format of a label.
class ZEVUIDesignLabel : public ZEVUIDesign {
 public:
  ZEVUIDesignLabel(uint32_t id, const std::string& record);

  uint32_t FontNo;
  uint32_t Style;
};
