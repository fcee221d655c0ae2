/*
 * Fills the font number and text style from named fields of the design record.
 */
#include "engine/ui/ZEVUIDesignText.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignText::ZEVUIDesignText(uint32_t id, const std::string& record)
    : ZEVUIDesign(id),
      FontNo(uint32_t(ZEVRscReader::Number(record, "FontNo"))),
      Style(uint32_t(ZEVRscReader::Number(record, "Style"))) {}
