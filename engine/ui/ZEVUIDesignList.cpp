/*
 * Reads the frame's fields through the base class, then the design numbers and sizes of the scroll
 * bar's parts. The up and down buttons have their own designs but share one height, SBarUDBtnH.
 */
#include "engine/ui/ZEVUIDesignList.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignList::ZEVUIDesignList(uint32_t id, const std::string& record)
    : ZEVUIDesignFrame(id, record),
      SBarUBtnDesNo(uint32_t(ZEVRscReader::Number(record, "SBarUBtnDesNo"))),
      SBarDBtnDesNo(uint32_t(ZEVRscReader::Number(record, "SBarDBtnDesNo"))),
      SBarCBtnDesNo(uint32_t(ZEVRscReader::Number(record, "SBarCBtnDesNo"))),
      SBarFrameDesNo(uint32_t(ZEVRscReader::Number(record, "SBarFrameDesNo"))),
      SBarW(ZEVRscReader::Number(record, "SBarW")),
      SBarUDBtnH(ZEVRscReader::Number(record, "SBarUDBtnH")),
      SBarCBtnH(ZEVRscReader::Number(record, "SBarCBtnH")) {}
