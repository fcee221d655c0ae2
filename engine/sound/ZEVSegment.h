#pragma once
// One sound effect: its file, loaded into the audio backend at most once.
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "platform/common/Audio.h"

class ZEVSegment : public ZEVBase {
 public:
  // Loads at once when loadNow is not 0.
  ZEVSegment(plat::Audio& audio, int32_t loadNow, const std::string& fileName);
  ~ZEVSegment() override;
  ZEVSegment(const ZEVSegment&) = delete;
  ZEVSegment& operator=(const ZEVSegment&) = delete;

  // Raises -4 naming the file when it cannot be loaded.
  void Load();
  // 1 when the backend accepted the play, 0 otherwise (also when not loaded).
  int32_t Play();

 private:
  plat::Audio& audio_;
  std::string fileName_;
  uint32_t handle_ = 0;
  bool loaded_ = false;
};
