/*
 * Moves one track path through loaded, playing and finished: Open must precede Load, and Load must
 * precede Play.
 */
#include "platform/headless/HeadlessMusic.h"

#include "platform/headless/HeadlessSoundFile.h"

namespace plat {

int32_t HeadlessMusic::Open() {
  open_ = true;
  return 0;
}

int32_t HeadlessMusic::Load(const std::string& path) {
  // Clearing first means that a failed load also stops and forgets the previous track.
  Clear();
  if (!open_ || !LooksLikeSoundFile(path, SoundFileKind::Mp3)) {
    error_ = "cannot load " + path;
    return -1;
  }
  track_ = path;
  return 0;
}

int32_t HeadlessMusic::Duration(double* seconds) {
  if (track_.empty()) {
    error_ = "no track loaded";
    return -1;
  }
  *seconds = 0;
  return 0;
}

int32_t HeadlessMusic::Play() {
  if (track_.empty()) {
    error_ = "no track loaded";
    return -1;
  }
  playing_ = true;
  return 0;
}

void HeadlessMusic::Clear() {
  playing_ = false;
  track_.clear();
}

void HeadlessMusic::Close() {
  Clear();
  open_ = false;
}

bool HeadlessMusic::FinishTrack() {
  if (!playing_) return false;
  // The path is kept, so Play can start the track again without another Load.
  playing_ = false;
  events_.Push(MusicEvent{kMusicEventComplete, 0, 0});
  return true;
}

}  // namespace plat
