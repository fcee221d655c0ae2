#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/GfxCaps.h"
#include "platform/common/GfxTypes.h"

// The text of the device-capability report ("devcaps.txt"): display modes
// of six formats, then every capability field with a line per set flag.
// Lines end in LF here; the writer makes them CR LF.
class ZEVDevCapsReport {
 public:
  // The formats in report order, with their names.
  struct FormatModes {
    uint32_t format;
    std::vector<plat::GfxDisplayMode> modes;
  };
  static const std::vector<uint32_t>& Formats();

  // The mode part, up to and including the caps heading.
  static std::string Modes(const std::vector<FormatModes>& formats);
  // The device-type line and the fields.
  static std::string Caps(const plat::GfxCaps& caps);
};
