/*
 * Drives one tip box through a hover. The constructor opens it hidden, other code writes the
 * shared text, and Update counts the pointer's rest, measures the text and places the box. The
 * size is worked out anew on each shown frame, so a changed text resizes the box.
 */
#include "game/screen/ToolTip.h"

#include "engine/graphics/ZEVFont.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIDesignButton.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/screen/ScreenGeometry.h"

namespace {
constexpr int32_t kOffset = 8;
}  // namespace

ToolTip::ToolTip() {
  ZEVUI* box = ZEVUIMng::GetInstance().OpenUI(kModel);
  box->SetState(kUIVisible, false);
  box->SetState(kUIDisabled, true);
  Text().clear();
}

ToolTip::~ToolTip() {
  ZEVUIMng* ui = ZEVUIMng::Current();
  if (!ui) return;
  // Walks a copy, so the loop holds whatever CloseUI does to the manager's list.
  const std::list<ZEVUI*> open = ui->GetOpenUIs();
  for (ZEVUI* box : open)
    if (box->ID == kModel && !box->Has(kUIClosed)) ui->CloseUI(box);
}

std::string& ToolTip::Text() { return ZEVRscMng::GetInstance().GetText(kTextNo); }

void ToolTip::Update() {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  ZEVUI* box = ui.FindUI(kModel);
  if (!box) return;
  const auto& design = ui.DesignAs<ZEVUIDesignButton>(box->DesignNo);
  int32_t x = 0, y = 0;
  PointerPos(x, y);
  // The count also runs without a text, so a tip that arrives after the rest appears at once.
  if (x == lastX_ && y == lastY_) {
    ++stillFrames_;
  } else {
    lastX_ = x;
    lastY_ = y;
    stillFrames_ = 0;
  }
  const std::string& text = Text();
  if (text.empty() || stillFrames_ < kDelay) {
    box->SetState(kUIVisible, false);
    return;
  }
  ZEVRect r{x, y, x, y};
  ZEVGraphic::GetInstance().GetFont(design.FontNo)->CalcTextRect(r, text);
  r = {r.left + kOffset, r.top + kOffset, r.right + kOffset + 6 * design.FrameW,
       r.bottom + kOffset + 2 * design.FrameH};
  const int32_t width = ClientWidth(), height = ClientHeight();
  if (r.right >= width) {
    r.left -= r.right - width;
    r.right = width;
  }
  // Flips the box above the pointer: top 580, bottom 620 and FrameH 4 in a window 600 high give
  // bottom 576, top 536.
  if (r.bottom >= height) {
    const int32_t boxHeight = r.bottom - r.top;
    r.bottom = r.top - design.FrameH;
    r.top = r.bottom - boxHeight;
  }
  // Comes last because the flip may lift the box too high; the height is kept.
  if (r.top < kMinTop) {
    r.bottom += kMinTop - r.top;
    r.top = kMinTop;
  }
  box->SetRect(r);
  box->OnResize();
  box->SetState(kUIVisible, true);
}
