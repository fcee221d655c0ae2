#pragma once
#include <string>

#include "engine/ui/ZEVUIButton.h"

// A one-line text entry drawn as a button. It edits a resource text in
// place (code page 932, so a character may be two bytes) and shows a
// blinking caret while it has the focus. It takes whole characters only: no
// control byte and no lead byte without its trail. What a name may hold is
// decided where the name is taken (the windows that make heroes, parties and
// saves), since a chat line or a host address follows other rules.
class ZEVUIEdit : public ZEVUIButton {
 public:
  static constexpr uint32_t kNoLimit = 0xFFFFFFFF;

  ZEVUIEdit(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t textGLayerNo,
            uint32_t textNo, uint32_t color);

  void Draw(int32_t x, int32_t y) override;
  void OnChar(uintptr_t wParam, intptr_t lParam) override;
  // The copy starts without a limit.
  ZEVUI* Clone(ZEVUI* newParent) const override;

  // The largest text length in bytes.
  uint32_t MaxLength = kNoLimit;

  // The text as pasted into an empty box: the characters it may hold, in
  // order, cut to whole characters within the limit.
  static std::string Acceptable(const std::string& text, uint32_t maxLength);

 private:
  void Type(std::string& text, uint8_t byte) const;
  void DrawCaret(int32_t x, int32_t y);
};
