/*
 * Reads the first picture number and the caption's font and style from the design record by field
 * name.
 */
#include "engine/ui/ZEVUIDesignCheck.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignCheck::ZEVUIDesignCheck(uint32_t id, const std::string& record)
    : ZEVUIDesign(id),
      PictBaseNo(uint32_t(ZEVRscReader::Number(record, "PictBaseNo"))),
      FontNo(uint32_t(ZEVRscReader::Number(record, "FontNo"))),
      Style(uint32_t(ZEVRscReader::Number(record, "Style"))) {}
