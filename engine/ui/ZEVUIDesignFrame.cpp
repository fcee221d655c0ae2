/*
 * Reads the picture number, the border sizes and, from VertexNum, the size of the frame buffer
 * pool out of the record.
 */
#include "engine/ui/ZEVUIDesignFrame.h"

#include "engine/graphics/ZEVRscReader.h"

ZEVUIDesignFrame::ZEVUIDesignFrame(uint32_t id, const std::string& record)
    : ZEVUIDesign(id),
      PictNo(uint32_t(ZEVRscReader::Number(record, "PictNo"))),
      FrameW(ZEVRscReader::Number(record, "FrameW")),
      FrameH(ZEVRscReader::Number(record, "FrameH")),
      FramePool(uint32_t(ZEVRscReader::Number(record, "VertexNum")), ZEVUIVertexPool::kFrame) {}
