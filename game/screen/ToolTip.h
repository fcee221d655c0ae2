#pragma once
// The box of text beside the pointer (UI model 12), shown once the pointer
// has rested 30 frames over something with a tip. The text is resource
// text 141, a buffer every hover handler writes; the empty text means no
// tip. Each scene that shows tips owns one and updates it every frame.
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"

class ToolTip : public ZEVBase {
 public:
  static constexpr uint32_t kModel = 12;
  static constexpr uint32_t kTextNo = 141;
  static constexpr uint32_t kDelay = 30;
  // The box never rises above the status panel's bottom.
  static constexpr int32_t kMinTop = 32;

  // Opens the box hidden and disabled (it never takes input) and empties
  // the text.
  ToolTip();
  // Closes every open box of the model.
  ~ToolTip() override;
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  static std::string& Text();

  // Counts the frames the pointer rests, then shows the box 8 pixels right
  // of and below it, sized to the text and kept inside the window.
  void Update();

 private:
  uint32_t stillFrames_ = 0;
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
};
