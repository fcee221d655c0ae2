#pragma once
#include "engine/ui/UIColorSet.h"
#include "engine/ui/ZEVUIDesignImage3D.h"

// A bitmap button: the picture and its overlay share the quad pool.
class ZEVUIDesignBmpBtn : public ZEVUIDesignImage3D {
 public:
  ZEVUIDesignBmpBtn(uint32_t id, const std::string& record) : ZEVUIDesignImage3D(id, record) {}

  UIColorSet PressedColors = UIColorSet::Pressed();
  UIColorSet HoverColors = UIColorSet::Hover();
  UIColorSet InactiveColors = UIColorSet::Inactive();
};
