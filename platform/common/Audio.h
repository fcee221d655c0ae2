#pragma once
// Short sound effects: samples loaded once and played on any free channel,
// mixed over whatever is already sounding.
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class Audio {
 public:
  virtual ~Audio() = default;
  // 0 on success; otherwise an error code, with the reason in LastError.
  virtual int32_t Open() = 0;
  // The path is a host path. 0 on success with the sample's handle set.
  virtual int32_t LoadSample(const std::string& path, uint32_t* handle) = 0;
  // False when the sample is unknown or no channel is free.
  virtual bool PlaySample(uint32_t handle) = 0;
  // Stops the sample wherever it sounds and frees it.
  virtual void FreeSample(uint32_t handle) = 0;
  virtual void Close() = 0;
  virtual std::string LastError() const = 0;
};

// The SDL backend, or the headless one when TARVO_HEADLESS is 1.
std::unique_ptr<Audio> CreateAudio();

}  // namespace plat
