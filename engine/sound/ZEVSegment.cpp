/*
 * Holds one sample of the audio backend, from loading through playing to freeing.
 */
#include "engine/sound/ZEVSegment.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "platform/common/Files.h"

ZEVSegment::ZEVSegment(plat::Audio& audio, int32_t loadNow, const std::string& fileName)
    : audio_(audio), fileName_(fileName) {
  if (loadNow != 0) Load();
}

ZEVSegment::~ZEVSegment() {
  if (loaded_) audio_.FreeSample(handle_);
}

void ZEVSegment::Load() {
  if (loaded_) return;
  if (audio_.LoadSample(plat::HostPath(fileName_), &handle_) != 0) {
    ZEV_LOG(LOG_ERROR_M, "%s", audio_.LastError().c_str());
    ZEV_THROW(kExcFileFailed, "セグメントのロードに失敗(fname=%s)", fileName_.c_str());
  }
  // Set only after success, so the destructor frees no handle that was never filled, and a failed
  // Load can be tried again.
  loaded_ = true;
}

int32_t ZEVSegment::Play() { return loaded_ && audio_.PlaySample(handle_) ? 1 : 0; }
