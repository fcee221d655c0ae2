#pragma once
#include "engine/ui/ZEVUIDesignFrame.h"

// A framed list and the designs and sizes of its scroll bar.
class ZEVUIDesignList : public ZEVUIDesignFrame {
 public:
  ZEVUIDesignList(uint32_t id, const std::string& record);

  uint32_t SBarUBtnDesNo;
  uint32_t SBarDBtnDesNo;
  uint32_t SBarCBtnDesNo;
  uint32_t SBarFrameDesNo;
  int32_t SBarW;
  int32_t SBarUDBtnH;
  int32_t SBarCBtnH;
};
