#pragma once
#include <string>

#include "engine/ui/ZEVUIDesign.h"
#include "engine/ui/ZEVUIVertexPool.h"

// A gradient rectangle: a pool of quad buffers.
class ZEVUIDesignBox : public ZEVUIDesign {
 public:
  ZEVUIDesignBox(uint32_t id, const std::string& record);

  ZEVUIVertexPool QuadPool;
};
