/*
 * Attaches the window, graphic and network settings of the system data base once and holds the
 * records for the life of the object. The accessors read through the held pointers, so they skip
 * the lookup by name and see a changed value at once. The constructor and DetachAll must cover the
 * same records, or a lock count stays raised.
 */
#include "engine/graphics/ZEVSysDBAcs.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"

namespace {

ZEVSysDBAcs* current = nullptr;

template <class T>
T* Attach(const char* name) {
  return ZEVDBMng::GetInstance().AttachRecordAs<T>(name);
}

// Gives back one lock and clears the pointer, so a second call on the same field changes no count.
// The record itself is not deleted.
template <class T>
void Detach(T*& record) {
  if (record) --record->lockCount;
  record = nullptr;
}

}  // namespace

ZEVSysDBAcs& ZEVSysDBAcs::GetInstance() {
  // Building the static sets current from inside the constructor; a directly built object that is
  // current keeps the static from being made.
  if (!current) static ZEVSysDBAcs instance;
  return *current;
}

ZEVSysDBAcs::ZEVSysDBAcs()
    : xPosi_(nullptr),
      yPosi_(nullptr),
      width_(nullptr),
      height_(nullptr),
      fullScreen_(nullptr),
      caption_(nullptr),
      className_(nullptr),
      vSyncWait_(nullptr),
      halEnable_(nullptr),
      hvpEnable_(nullptr),
      colorFormat_(nullptr),
      outputCaps_(nullptr),
      port_(nullptr) {
  try {
    xPosi_ = Attach<ZEVDBRecordNumber>("systemdb.Window.XPosi");
    yPosi_ = Attach<ZEVDBRecordNumber>("systemdb.Window.YPosi");
    width_ = Attach<ZEVDBRecordNumber>("systemdb.Window.Width");
    height_ = Attach<ZEVDBRecordNumber>("systemdb.Window.Height");
    fullScreen_ = Attach<ZEVDBRecordNumber>("systemdb.Window.FullScreen");
    caption_ = Attach<ZEVDBRecordString>("systemdb.Window.Caption");
    className_ = Attach<ZEVDBRecordString>("systemdb.Window.ClassName");
    vSyncWait_ = Attach<ZEVDBRecordNumber>("systemdb.Graphic.VSyncWait");
    halEnable_ = Attach<ZEVDBRecordNumber>("systemdb.Graphic.HALEnable");
    hvpEnable_ = Attach<ZEVDBRecordNumber>("systemdb.Graphic.HVPEnable");
    colorFormat_ = Attach<ZEVDBRecordNumber>("systemdb.Graphic.ColorFormat");
    outputCaps_ = Attach<ZEVDBRecordNumber>("systemdb.Graphic.OutputCaps");
    port_ = Attach<ZEVDBRecordNumber>("systemdb.Network.Port");
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the locks taken so far are
    // given back here.
    DetachAll();
    throw;
  }
  // Reached only with the records attached, so a failed build never becomes current. Objects are
  // expected to go in the reverse order of their building.
  previous_ = current;
  current = this;
}

ZEVSysDBAcs::~ZEVSysDBAcs() {
  if (current == this) current = previous_;
  DetachAll();
}

void ZEVSysDBAcs::DetachAll() {
  Detach(xPosi_);
  Detach(yPosi_);
  Detach(width_);
  Detach(height_);
  Detach(fullScreen_);
  Detach(caption_);
  Detach(className_);
  Detach(vSyncWait_);
  Detach(halEnable_);
  Detach(hvpEnable_);
  Detach(colorFormat_);
  Detach(outputCaps_);
  Detach(port_);
}

// The accessors test no pointer: they rely on the constructor having either attached the records
// or thrown.
int32_t ZEVSysDBAcs::XPosi() const { return xPosi_->value; }
int32_t ZEVSysDBAcs::YPosi() const { return yPosi_->value; }
int32_t ZEVSysDBAcs::Width() const { return width_->value; }
int32_t ZEVSysDBAcs::Height() const { return height_->value; }
int32_t ZEVSysDBAcs::FullScreen() const { return fullScreen_->value; }
const std::string& ZEVSysDBAcs::Caption() const { return *caption_; }
const std::string& ZEVSysDBAcs::ClassName() const { return *className_; }
int32_t ZEVSysDBAcs::VSyncWait() const { return vSyncWait_->value; }
int32_t ZEVSysDBAcs::HALEnable() const { return halEnable_->value; }
int32_t ZEVSysDBAcs::HVPEnable() const { return hvpEnable_->value; }
int32_t ZEVSysDBAcs::ColorFormat() const { return colorFormat_->value; }
int32_t ZEVSysDBAcs::OutputCaps() const { return outputCaps_->value; }
