#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"

// The shared look of one kind of widget, read from the resource data base.
class ZEVUIDesign : public ZEVBase {
 public:
  explicit ZEVUIDesign(uint32_t id) : ID(id) {}
  ~ZEVUIDesign() override = default;

  uint32_t ID;
};
