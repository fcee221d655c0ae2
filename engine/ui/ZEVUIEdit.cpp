#include "engine/ui/ZEVUIEdit.h"

#include "engine/graphics/ZEVFont.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIDesignButton.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"
#include "platform/common/Clipboard.h"
#include "platform/common/Text.h"

namespace {

constexpr uint32_t kCalcRect = 0x400;
constexpr uintptr_t kBackspace = 8;
constexpr uintptr_t kPaste = 22;

// A one-byte character: printable ASCII or half-width katakana. Control
// bytes and the bytes the code page leaves unassigned are no characters.
bool IsSingleChar(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }

bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Where the last character of a code page 932 text starts (its size when
// empty).
size_t LastCharStart(const std::string& text) {
  size_t start = text.size();
  for (size_t i = 0; i < text.size(); i += plat::IsLead932(uint8_t(text[i])) ? 2 : 1) start = i;
  return start;
}

// True when the text ends in a lead byte still waiting for its trail byte.
bool EndsInLeadByte(const std::string& text) {
  const size_t last = LastCharStart(text);
  return last + 1 == text.size() && plat::IsLead932(uint8_t(text[last]));
}

}  // namespace

ZEVUIEdit::ZEVUIEdit(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo, uint32_t textGLayerNo,
                     uint32_t textNo, uint32_t color)
    : ZEVUIButton(rect, id, designNo, gLayerNo, textGLayerNo, textNo, color) {
  SetState(kUIFocusToParent, false);
}

ZEVUI* ZEVUIEdit::Clone(ZEVUI*) const {
  return new ZEVUIEdit(GetRect(), ID, DesignNo, GLayerNo, TextGLayerNo, TextNo, Color);
}

std::string ZEVUIEdit::Acceptable(const std::string& text, uint32_t maxLength) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = uint8_t(text[i]);
    const bool twoByte = plat::IsLead932(b);
    const size_t size = twoByte ? 2 : 1;
    const bool ok = twoByte ? i + 1 < text.size() && IsTrailByte(uint8_t(text[i + 1])) : IsSingleChar(b);
    if (ok) {
      if (out.size() + size > maxLength) break;
      out.append(text, i, size);
    }
    i += size;
  }
  return out;
}

void ZEVUIEdit::Type(std::string& text, uint8_t byte) const {
  const bool pendingLead = EndsInLeadByte(text);
  const bool accepted = pendingLead ? IsTrailByte(byte) : plat::IsLead932(byte) || IsSingleChar(byte);
  if (!accepted) {
    // A lead byte whose trail is refused would leave half a character.
    if (pendingLead) text.pop_back();
    return;
  }
  if (text.size() < MaxLength) {
    text.push_back(char(byte));
    return;
  }
  // Full: the first byte of a two-byte character may have fitted; its
  // trail does not, so the half character goes again.
  if (pendingLead) text.pop_back();
}

void ZEVUIEdit::OnChar(uintptr_t wParam, intptr_t lParam) {
  std::string& text = ZEVRscMng::GetInstance().GetText(TextNo);
  if (wParam == kBackspace) {
    text.erase(LastCharStart(text));
  } else if (wParam == kPaste) {
    std::string pasted;
    if (plat::GetClipboardText(pasted)) text = Acceptable(pasted, MaxLength);
  } else if (wParam == 0 || wParam >= 30) {
    Type(text, uint8_t(wParam & 0xFF));
  }
  SendEvent(kUIEvChar, int32_t(wParam), int32_t(lParam));
}

void ZEVUIEdit::Draw(int32_t x, int32_t y) {
  ZEVUIButton::Draw(x, y);
  if (IsDrawnActive() && Has(kUIFocused) && FrameCount % 60 < 30) DrawCaret(x, y);
}

void ZEVUIEdit::DrawCaret(int32_t x, int32_t y) {
  const ZEVUIDesignButton& design = ButtonDesign();
  const ZEVRect inner = InnerRect(x, y);
  const std::string& text = ZEVRscMng::GetInstance().GetText(TextNo);
  ZEVRect measured{inner.left, inner.top, inner.left, inner.top};
  // An empty text measures as nothing: the caret stands at the left edge.
  if (!text.empty()) {
    measured = {inner.left, inner.top, 0, 0};
    const ZEVFont* font = ZEVGraphic::GetInstance().GetFont(design.FontNo);
    if (font->DrawText(text, measured, design.Style | kCalcRect, Color) == 0) return;
  }
  if (measured.right >= inner.right) return;
  ZEVUIDraw::Text(TextGLayerNo, design.FontNo, "_", Color, design.Style,
                  {measured.right, inner.top, inner.right, inner.bottom});
}
