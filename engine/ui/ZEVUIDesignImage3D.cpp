/*
 * Takes the size of the quad pool from the design record's VertexNum field.
 */
#include "engine/ui/ZEVUIDesignImage3D.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignImage3D::ZEVUIDesignImage3D(uint32_t id, const std::string& record)
    : ZEVUIDesignImage(id), QuadPool(uint32_t(ZEVRscReader::Number(record, "VertexNum")), ZEVUIVertexPool::kQuad) {}
