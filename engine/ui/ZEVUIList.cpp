/*
 * Stacks rows inside a frame and scrolls them by whole rows. Child 0 is the scroll bar container
 * made in OnInstance and the later children are rows, so the bar must be added first. ScrollPos is
 * the index of the top row, counted over rows that are not closed. The wheel, end buttons, thumb
 * and track change it and call Relayout, which clamps it, moves the rows, hides clipped ones and
 * places the thumb.
 */
#include "engine/ui/ZEVUIList.h"

#include <algorithm>

#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUIDesignList.h"
#include "engine/ui/ZEVUIMng.h"

ZEVUIList::ZEVUIList(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo)
    : ZEVUIFrame(rect, id, designNo, gLayerNo) {
  // The list takes the focus, and with it the wheel.
  SetState(kUIFocusToParent, false);
}

ZEVUIDesignList& ZEVUIList::ListDesign() const { return ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignList>(DesignNo); }

int32_t ZEVUIList::ViewHeight() const { return Height() - 2 * ListDesign().FrameH; }

ZEVUI* ZEVUIList::Clone(ZEVUI*) const { return new ZEVUIList(GetRect(), ID, DesignNo, GLayerNo); }

// Closed rows are left out, so an index here can differ from the child index.
std::vector<ZEVUI*> ZEVUIList::Rows() const {
  std::vector<ZEVUI*> rows;
  const auto& children = GetChildren();
  for (size_t i = 1; i < children.size(); ++i)
    if (!children[i]->Has(kUIClosed)) rows.push_back(children[i]);
  return rows;
}

ZEVUI* ZEVUIList::ScrollBar() const {
  const auto& children = GetChildren();
  return !children.empty() && children[0]->ID == kSBarContainerID ? children[0] : nullptr;
}

ZEVUI* ZEVUIList::ScrollBarPart(uint32_t id) const {
  ZEVUI* bar = ScrollBar();
  return bar ? bar->FindChild(id) : nullptr;
}

bool ZEVUIList::IsOwnScrollBarPart(const ZEVUI* widget) const {
  const ZEVUI* bar = ScrollBar();
  // Judged by parent, not ID, so a row whose ID equals a part's is not mistaken for it.
  return bar && widget->GetParent() == bar;
}

// Finds the first row from which all later ones fit. With ten rows of 20 and a view of 90, four
// fit and the fifth makes 100, so k stops at 5 and the result is 6.
int32_t ZEVUIList::GetLastPos() const {
  // Walk the rows from the last: the ones that fit below the position.
  const std::vector<ZEVUI*> rows = Rows();
  const int32_t viewH = ViewHeight();
  int32_t k = int32_t(rows.size()) - 1;
  int32_t sum = 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    sum += (*it)->Height();
    if (sum > viewH) break;
    --k;
  }
  return std::max(k + 1, 0);
}

void ZEVUIList::ShowIfUnclipped(ZEVUI* row) { row->SetState(kUIVisible | kUIHitTest, !IsChildClipped(row)); }

void ZEVUIList::Relayout() {
  const std::vector<ZEVUI*> rows = Rows();
  const ZEVUIDesignList& design = ListDesign();
  const auto n = int32_t(rows.size());
  if (ScrollPos < 0)
    ScrollPos = 0;
  else if (ScrollPos >= n)
    ScrollPos = n - 1;
  // With no rows ScrollPos is -1 here and the outer max makes it 0. GetLastPos equals n when the
  // last row alone is taller than the view, so the clamp to n - 1 is needed too.
  ScrollPos = std::max(std::min(ScrollPos, GetLastPos()), 0);

  int32_t y = design.FrameH;
  for (ZEVUI* row : rows) {
    row->MoveTo(design.FrameW, y);
    y += row->Height();
  }
  const bool allFit = AllRowsFit();
  if (allFit) {
    ScrollPos = 0;
  } else {
    int32_t above = 0;
    for (int32_t i = 0; i < ScrollPos; ++i) above += rows[size_t(i)]->Height();
    // With ScrollPos 3 and rows of 20, all rows move up by 60 and row 3 meets the top border.
    for (ZEVUI* row : rows) row->MoveTo(row->left, row->top - above);
  }
  // Clipping depends on position, so this waits until the rows have been moved.
  for (ZEVUI* row : rows) ShowIfUnclipped(row);
  PlaceThumb();
  EnableScrollBar(!allFit);
}

bool ZEVUIList::AllRowsFit() const {
  const int32_t viewH = ViewHeight();
  int32_t sum = 0;
  const auto& children = GetChildren();
  // Stops at the first row that overflows the view.
  for (size_t i = 1; i < children.size() && sum <= viewH; ++i)
    if (!children[i]->Has(kUIClosed)) sum += children[i]->Height();
  return sum <= viewH;
}

void ZEVUIList::PlaceThumb() {
  const ZEVUIDesignList& design = ListDesign();
  ZEVUI* thumb = ScrollBarPart(kSBarThumbID);
  if (!thumb) return;
  const int32_t last = GetLastPos();
  // In a list 200 high with end buttons of 16 and a thumb of 20, travel is 148. Position 3 of 6 is
  // 50 percent, which puts the thumb at 16 + 74 = 90.
  const int32_t pct = last > 0 ? ScrollPos * 100 / last : 0;
  const int32_t travel = Height() - 2 * design.SBarUDBtnH - design.SBarCBtnH;
  thumb->MoveTo(0, design.SBarUDBtnH + travel * pct / 100);
}

void ZEVUIList::EnableScrollBar(bool on) {
  for (uint32_t id : {kSBarUpID, kSBarThumbID, kSBarDownID, kSBarTrackID})
    if (ZEVUI* part = ScrollBarPart(id)) part->SetState(kUIDisabled, !on);
  if (ZEVUI* thumb = ScrollBarPart(kSBarThumbID)) thumb->SetState(kUIVisible, on);
}

void ZEVUIList::Update() {
  ZEVUIFrame::Update();
  // Rows may have been added or closed since the last layout; this switches the bar without moving
  // them.
  EnableScrollBar(!AllRowsFit());
}

ZEVUI* ZEVUIList::LastRow() const {
  const auto& children = GetChildren();
  // Counts down to 2 so that child 0, the scroll bar, is never returned.
  for (size_t i = children.size(); i > 1; --i)
    if (!children[i - 1]->Has(kUIClosed)) return children[i - 1];
  return nullptr;
}

// Only the new row is placed: the owner lays the list out once its rows are
// all added, so adding n rows costs n steps, and the scroll position the
// player chose stays until that layout.
void ZEVUIList::OnAddChild(ZEVUI* child) {
  if (GetChildren().empty()) return;  // the scroll bar itself
  const ZEVUIDesignList& design = ListDesign();
  // The new child is not among the children yet, so LastRow is the row above it.
  if (const ZEVUI* last = LastRow())
    child->MoveTo(last->left, last->bottom);
  else
    child->MoveTo(design.FrameW, design.FrameH);
  const int32_t maxW = Width() - 2 * design.FrameW;
  if (child->Width() > maxW) {
    child->right = child->left + maxW;
    child->OnResize();
  }
  // Only hides; a row that fits keeps the flags it came with.
  if (IsChildClipped(child)) child->SetState(kUIVisible | kUIHitTest, false);
}

void ZEVUIList::OnInstance() {
  const ZEVUIDesignList& d = ListDesign();
  const int32_t w = Width(), h = Height();
  // The parts carry the container's ID as user data: a pointer to the list
  // does not fit, and they are recognised by their place in the tree.
  const uint32_t data = kSBarContainerID;
  ZEVUI* bar = AddChild(new ZEVUI({w - d.SBarW, 0, w, h}, kSBarContainerID, DesignNo), data);
  bar->AddChild(new ZEVUIButton({0, 0, d.SBarW, d.SBarUDBtnH}, kSBarUpID, d.SBarUBtnDesNo, GLayerNo, 0, 0, 0), data);
  ZEVUI* thumb = bar->AddChild(new ZEVUIButton({0, d.SBarUDBtnH, d.SBarW, d.SBarUDBtnH + d.SBarCBtnH}, kSBarThumbID,
                                               d.SBarCBtnDesNo, GLayerNo, 0, 0, 0),
                               data);
  bar->AddChild(new ZEVUIButton({0, h - d.SBarUDBtnH, d.SBarW, h}, kSBarDownID, d.SBarDBtnDesNo, GLayerNo, 0, 0, 0),
                data);
  bar->AddChild(new ZEVUIFrame({0, 0, d.SBarW, h}, kSBarTrackID, d.SBarFrameDesNo, GLayerNo), data);
  thumb->SetState(kUIClickType, false);
}

void ZEVUIList::OnResize() {
  ZEVUI* bar = ScrollBar();
  if (!bar) return;
  // Rows keep their places until the next Relayout.
  bar->SetRect({Width() - ListDesign().SBarW, 0, Width(), Height()});
  bar->OnResize();
}

void ZEVUIList::OnWheelUp() {
  // May leave the valid range; Relayout clamps it before the event goes out.
  ScrollPos -= ScrollStep;
  Relayout();
  SendEvent(kUIEvWheelUp);
}

void ZEVUIList::OnWheelDown() {
  ScrollPos += ScrollStep;
  Relayout();
  SendEvent(kUIEvWheelDown);
}

void ZEVUIList::OnChildEvent(ZEVUI* source, int32_t code, int32_t, int32_t) {
  if (!IsOwnScrollBarPart(source)) return;
  // End buttons act as one wheel step, so the owner receives a wheel event for them.
  if (source->ID == kSBarUpID && code == kUIEvLClick) OnWheelUp();
  if (source->ID == kSBarDownID && code == kUIEvLClick) OnWheelDown();
  if ((source->ID == kSBarThumbID && code == kUIEvDrag) || (source->ID == kSBarTrackID && code == kUIEvLButtonDown))
    SetPosFromPointer();
}

void ZEVUIList::SetPosFromPointer() {
  const ZEVUIDesignList& d = ListDesign();
  int32_t x = 0, y = 0;
  GetAbsolutePos(x, y);
  const int32_t py = ZEVUIMng::GetInstance().GetLastY() - y;
  const int32_t span = Height() - 2 * d.SBarUDBtnH - d.SBarCBtnH / 2;
  // A list too low for its buttons would divide by zero or reverse the direction.
  if (span <= 0) return;
  // With a height of 200, buttons of 16 and a thumb of 20, span is 158. A pointer 95 below the
  // list's top gives 50 percent, so a last position of 6 yields 3. Pointers beyond the track can
  // give values below 0 or above 100, which Relayout clamps.
  const int32_t pct = (py - d.SBarUDBtnH) * 100 / span;
  ScrollPos = GetLastPos() * pct / 100;
  Relayout();
}
