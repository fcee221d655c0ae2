#pragma once
#include "engine/ui/UIColorSet.h"
#include "engine/ui/ZEVUIDesignFrame.h"

// A push button: a frame with a caption and a tinted state overlay.
class ZEVUIDesignButton : public ZEVUIDesignFrame {
 public:
  ZEVUIDesignButton(uint32_t id, const std::string& record);

  uint32_t FontNo;
  uint32_t Style;
  UIColorSet PressedColors = UIColorSet::Pressed();
  UIColorSet HoverColors = UIColorSet::Hover();
  UIColorSet InactiveColors = UIColorSet::Inactive();
  ZEVUIVertexPool OverPool;
};
