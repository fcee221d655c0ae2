/*
 * Sizes the quad pool from the VertexNum field of the design record.
 */
#include "engine/ui/ZEVUIDesignBox.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignBox::ZEVUIDesignBox(uint32_t id, const std::string& record)
    : ZEVUIDesign(id), QuadPool(uint32_t(ZEVRscReader::Number(record, "VertexNum")), ZEVUIVertexPool::kQuad) {}
