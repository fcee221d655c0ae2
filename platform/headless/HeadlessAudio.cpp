/*
 * Keeps a table from handle to sample path: loading adds an entry, playing appends its path to the
 * record, and closing empties the table but leaves the record.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/headless/HeadlessSoundFile.h"

namespace plat {

int32_t HeadlessAudio::Open() {
  open_ = true;
  return 0;
}

int32_t HeadlessAudio::LoadSample(const std::string& path, uint32_t* handle) {
  if (!open_ || !LooksLikeSoundFile(path, SoundFileKind::Sample)) {
    error_ = "cannot load " + path;
    return -1;
  }
  *handle = nextHandle_++;
  // The counter survives Close, so a handle from before it is not given out again by the next
  // loads.
  samples_[*handle] = path;
  return 0;
}

bool HeadlessAudio::PlaySample(uint32_t handle) {
  auto it = samples_.find(handle);
  if (it == samples_.end()) return false;
  played_.push_back(it->second);
  return true;
}

void HeadlessAudio::FreeSample(uint32_t handle) { samples_.erase(handle); }

void HeadlessAudio::Close() {
  samples_.clear();
  open_ = false;
}

}  // namespace plat
