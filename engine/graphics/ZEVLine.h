/*
 * Keeps the settings of the line object and declares the calls that open and close a line batch
 * and pass on device loss and reset.
 */
#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"

// The shared line object of the line layers (no item draws lines).
class ZEVLine : public ZEVBase {
 public:
  ZEVLine() = default;
  ~ZEVLine() override = default;

  void SetAntialias(uint32_t on) { antialias_ = on; }
  void SetWidth(float width) { width_ = width; }
  void SetPattern(uint32_t pattern) { pattern_ = pattern; }
  void SetPatternScale(float scale) { patternScale_ = scale; }
  void SetGLLines(uint32_t on) { glLines_ = on; }
  uint32_t Begin();
  uint32_t End();
  void OnLostDevice();
  void OnResetDevice();

 private:
  // The setters write only these fields and make no device call, so they can be used at any time.
  uint32_t antialias_ = 0;
  float width_ = 1.0f;
  uint32_t pattern_ = 0xFFFFFFFF;
  float patternScale_ = 1.0f;
  uint32_t glLines_ = 0;
};
