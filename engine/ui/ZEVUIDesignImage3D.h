#pragma once
#include <string>

#include "engine/ui/ZEVUIDesignImage.h"
#include "engine/ui/ZEVUIVertexPool.h"

// A picture stretched over the widget: a pool of quad buffers.
class ZEVUIDesignImage3D : public ZEVUIDesignImage {
 public:
  // Reads VertexNum of the design record.
  ZEVUIDesignImage3D(uint32_t id, const std::string& record);

  ZEVUIVertexPool QuadPool;
};
