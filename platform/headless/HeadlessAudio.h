#pragma once
// Sound effects without a device: samples are checked as a real backend
// would (the file must be there and readable) and every play is recorded.
#include <map>
#include <string>
#include <vector>

#include "platform/common/Audio.h"

namespace plat {

class HeadlessAudio final : public Audio {
 public:
  int32_t Open() override;
  int32_t LoadSample(const std::string& path, uint32_t* handle) override;
  bool PlaySample(uint32_t handle) override;
  void FreeSample(uint32_t handle) override;
  void Close() override;
  std::string LastError() const override { return error_; }
  // The paths of the samples played, oldest first.
  const std::vector<std::string>& Played() const { return played_; }

 private:
  bool open_ = false;
  std::map<uint32_t, std::string> samples_;
  uint32_t nextHandle_ = 1;
  std::vector<std::string> played_;
  std::string error_;
};

}  // namespace plat
