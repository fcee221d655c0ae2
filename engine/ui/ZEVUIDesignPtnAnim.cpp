/*
 * Reads the first and last picture numbers and the hold count from the design record by field
 * name.
 */
#include "engine/ui/ZEVUIDesignPtnAnim.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignPtnAnim::ZEVUIDesignPtnAnim(uint32_t id, const std::string& record)
    : ZEVUIDesign(id),
      PictTop(uint32_t(ZEVRscReader::Number(record, "PictTop"))),
      PictEnd(uint32_t(ZEVRscReader::Number(record, "PictEnd"))),
      Hold(uint32_t(ZEVRscReader::Number(record, "Hold"))) {}
