#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"

class ZEVDBRecordNumber;
class ZEVDBRecordString;

// Live access to the window and graphics settings of the system data base:
// the records are attached once and read at every use.
class ZEVSysDBAcs : public ZEVBase {
 public:
  // The single object, built on first use; an object built directly (as
  // tests do) stands in for it while it lives.
  static ZEVSysDBAcs& GetInstance();

  ZEVSysDBAcs();
  ~ZEVSysDBAcs() override;
  ZEVSysDBAcs(const ZEVSysDBAcs&) = delete;
  ZEVSysDBAcs& operator=(const ZEVSysDBAcs&) = delete;

  int32_t XPosi() const;
  int32_t YPosi() const;
  int32_t Width() const;
  int32_t Height() const;
  int32_t FullScreen() const;
  const std::string& Caption() const;
  const std::string& ClassName() const;
  int32_t VSyncWait() const;
  int32_t HALEnable() const;
  int32_t HVPEnable() const;
  int32_t ColorFormat() const;
  int32_t OutputCaps() const;

 private:
  void DetachAll();

  ZEVDBRecordNumber* xPosi_;
  ZEVDBRecordNumber* yPosi_;
  ZEVDBRecordNumber* width_;
  ZEVDBRecordNumber* height_;
  ZEVDBRecordNumber* fullScreen_;
  ZEVDBRecordString* caption_;
  ZEVDBRecordString* className_;
  ZEVDBRecordNumber* vSyncWait_;
  ZEVDBRecordNumber* halEnable_;
  ZEVDBRecordNumber* hvpEnable_;
  ZEVDBRecordNumber* colorFormat_;
  ZEVDBRecordNumber* outputCaps_;
  ZEVDBRecordNumber* port_;
  ZEVSysDBAcs* previous_ = nullptr;
};
