/*
 * Reads the caption's font and style and the size of the overlay pool, which is separate from the
 * frame's pool.
 */
#include "engine/ui/ZEVUIDesignButton.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignButton::ZEVUIDesignButton(uint32_t id, const std::string& record)
    : ZEVUIDesignFrame(id, record),
      FontNo(uint32_t(ZEVRscReader::Number(record, "FontNo"))),
      Style(uint32_t(ZEVRscReader::Number(record, "Style"))),
      OverPool(uint32_t(ZEVRscReader::Number(record, "OverVertexNum")), ZEVUIVertexPool::kQuad) {}
