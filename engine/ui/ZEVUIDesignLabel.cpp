/*
 * Reads the font number and text style of a label from its design record.
 */
#include "engine/ui/ZEVUIDesignLabel.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignLabel::ZEVUIDesignLabel(uint32_t id, const std::string& record)
    : ZEVUIDesign(id),
      FontNo(uint32_t(ZEVRscReader::Number(record, "FontNo"))),
      Style(uint32_t(ZEVRscReader::Number(record, "Style"))) {}
