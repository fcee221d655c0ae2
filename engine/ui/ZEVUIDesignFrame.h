#pragma once
#include <string>

#include "engine/ui/ZEVUIDesign.h"
#include "engine/ui/ZEVUIVertexPool.h"

// A bordered picture stretched over any rectangle (nine slices).
class ZEVUIDesignFrame : public ZEVUIDesign {
 public:
  ZEVUIDesignFrame(uint32_t id, const std::string& record);

  uint32_t PictNo;
  int32_t FrameW;
  int32_t FrameH;
  ZEVUIVertexPool FramePool;
};
