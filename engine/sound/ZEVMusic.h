#pragma once
// The game's sound effects, numbered as the resource data base lists them
// under "Sound" (from 1; 0 is a silent placeholder), each played once over
// whatever already sounds.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/sound/ZEVSegment.h"
#include "platform/common/Audio.h"

class ZEVMusic : public ZEVBase {
 public:
  // The one object, built on first use with the platform's audio backend;
  // an object built directly (as tests do) stands in for it while it lives.
  static ZEVMusic& GetInstance();

  // Opens the backend and loads every sound; raises -1 when the backend
  // cannot open and -4 for a sound file that cannot be loaded.
  explicit ZEVMusic(std::unique_ptr<plat::Audio> audio);
  ~ZEVMusic() override;
  ZEVMusic(const ZEVMusic&) = delete;
  ZEVMusic& operator=(const ZEVMusic&) = delete;

  // Plays the sound once; silent for 0, unknown numbers and unloaded sounds.
  void Play(uint32_t number);
  // Takes ownership of the segment; returns its number.
  uint32_t AddSegment(ZEVSegment* segment);
  size_t Count() const { return segments_.size(); }

 private:
  void LoadSounds();

  std::unique_ptr<plat::Audio> audio_;
  std::vector<std::unique_ptr<ZEVSegment>> segments_;
  ZEVMusic* previous_ = nullptr;
};
