#pragma once
// The popup that asks a question (UI model 29): the owner sets the question
// after opening it and learns the answer from a click on 138 (yes) or 139
// (no).
#include <string>

#include "game/screen/BasePopup.h"

class YesnoPopup : public BasePopup {
 public:
  static constexpr uint32_t kBoxModel = 29;
  static constexpr uint32_t kTextParentId = 136;
  static constexpr uint32_t kTextId = 137;
  static constexpr uint32_t kYesId = 138;
  static constexpr uint32_t kNoId = 139;

  void Open(int32_t x, int32_t y) override;
  void Close() override;
  void Clear() override {}

  // Works on the open box only: call it after Open.
  void SetText(const std::string& text);
};
