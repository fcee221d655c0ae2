/*
 * Keeps the widget tree: ownership of children, coordinates, the update and draw passes, hit
 * testing and the path of events. UpdateTree deletes closed children, then updates a parent before
 * its children. DrawTree walks siblings backwards and HitTestTree forwards, so what is drawn on
 * top is also found first. The default input handlers go through SendEvent, which applies
 * EventMask, to NotifyEvent.
 */
#include "engine/ui/ZEVUI.h"

#include <algorithm>

#include "engine/core/ZEVApp.h"
#include "engine/ui/ZEVUIMng.h"

ZEVUI::ZEVUI(const ZEVRect& rect, uint32_t id, uint32_t designNo)
    : ID(id), DesignNo(designNo), left(rect.left), top(rect.top), right(rect.right), bottom(rect.bottom) {}

ZEVUI::~ZEVUI() {
  // A child does not remove itself from its parent's list, so deleting it directly would leave a
  // dangling pointer there; close it and let DeleteClosedChildren do the work.
  for (ZEVUI* child : children_) delete child;
  // No reference of the input routing may outlive the widget, however it
  // came to be deleted.
  if (ZEVUIMng* mng = ZEVUIMng::Current()) mng->Forget(this);
}

void ZEVUI::Update() { ++FrameCount; }
void ZEVUI::Draw(int32_t, int32_t) {}
void ZEVUI::OnMouseEnter() { SendEvent(kUIEvMouseEnter); }
void ZEVUI::OnMouseLeave() { SendEvent(kUIEvMouseLeave); }
void ZEVUI::OnMouseMove() { SendEvent(kUIEvMouseMove); }
void ZEVUI::OnLButtonDown() { SendEvent(kUIEvLButtonDown); }
void ZEVUI::OnLButtonUp() { SendEvent(kUIEvLButtonUp); }
void ZEVUI::OnLClick() { SendEvent(kUIEvLClick); }
void ZEVUI::OnRButtonDown() { SendEvent(kUIEvRButtonDown); }
void ZEVUI::OnRButtonUp() { SendEvent(kUIEvRButtonUp); }
void ZEVUI::OnRClick() { SendEvent(kUIEvRClick); }
void ZEVUI::OnSetFocus() { SendEvent(kUIEvSetFocus); }
void ZEVUI::OnKillFocus() { SendEvent(kUIEvKillFocus); }
void ZEVUI::OnWheelUp() { SendEvent(kUIEvWheelUp); }
void ZEVUI::OnWheelDown() { SendEvent(kUIEvWheelDown); }
void ZEVUI::OnKeyDown(uintptr_t wParam, intptr_t lParam) { SendEvent(kUIEvKeyDown, int32_t(wParam), int32_t(lParam)); }
void ZEVUI::OnChar(uintptr_t wParam, intptr_t lParam) { SendEvent(kUIEvChar, int32_t(wParam), int32_t(lParam)); }
void ZEVUI::OnDrag() { SendEvent(kUIEvDrag); }

ZEVUI* ZEVUI::Clone(ZEVUI*) const { return new ZEVUI(GetRect(), ID, DesignNo); }

void ZEVUI::OnAddChild(ZEVUI*) {}

bool ZEVUI::HitTest(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }

void ZEVUI::OffsetRect(ZEVRect& rect) const {
  rect.left += left;
  rect.right += left;
  rect.top += top;
  rect.bottom += top;
}

void ZEVUI::GetClientRect(ZEVRect& rect) const { rect = GetRect(); }
void ZEVUI::OnSetup() {}
void ZEVUI::OnInstance() {}
void ZEVUI::OnClose() {}
void ZEVUI::OnResize() {}
void ZEVUI::OnChildEvent(ZEVUI*, int32_t, int32_t, int32_t) {}

// During OnAddChild the child is not yet in children_ and has neither its new parent nor its
// UserData; OnInstance and OnSetup run later and see all three.
void ZEVUI::Attach(ZEVUI* child, uint32_t userData) {
  OnAddChild(child);
  children_.push_back(child);
  child->parent_ = this;
  child->UserData = userData;
}

ZEVUI* ZEVUI::AddChild(ZEVUI* child, uint32_t userData) {
  Attach(child, userData);
  child->OnInstance();
  return child;
}

ZEVUI* ZEVUI::AddModelChild(ZEVUI* child) {
  Attach(child, 0);
  child->OnSetup();
  return child;
}

ZEVUI* ZEVUI::Instantiate(uint32_t modelNo, uint32_t userData) {
  return AddChild(ZEVUIMng::GetInstance().GetModel(modelNo)->CloneTree(nullptr), userData);
}

// A subtree is complete before it is attached, so OnInstance reaches the deepest copies first. The
// top copy gets it only when the caller adds it, as Instantiate does. Copied children get UserData
// 0.
ZEVUI* ZEVUI::CloneTree(ZEVUI* newParent) const {
  ZEVUI* copy = Clone(newParent);
  for (const ZEVUI* child : children_) copy->AddChild(child->CloneTree(copy), 0);
  return copy;
}

void ZEVUI::CloseChildren(uint32_t id) {
  // Copied: closing moves the hover, whose handlers may add children.
  const std::vector<ZEVUI*> children = children_;
  for (ZEVUI* child : children)
    if (child->ID == id) ZEVUIMng::GetInstance().CloseUI(child);
}

uint32_t ZEVUI::CountOpenChildren() const {
  return uint32_t(std::count_if(children_.begin(), children_.end(), [](const ZEVUI* c) { return !c->Has(kUIClosed); }));
}

ZEVUI* ZEVUI::FindChild(uint32_t id) const {
  for (ZEVUI* child : children_)
    if (!child->Has(kUIClosed) && child->ID == id) return child;
  return nullptr;
}

ZEVUI* ZEVUI::FindChildByData(uint32_t value) const {
  for (ZEVUI* child : children_)
    if (!child->Has(kUIClosed) && child->UserData == value) return child;
  return nullptr;
}

// Adds to what x and y already hold: start from 0 for the widget's own position, or from a point
// in its coordinates to convert that point.
void ZEVUI::GetAbsolutePos(int32_t& x, int32_t& y) const {
  for (const ZEVUI* w = this; w; w = w->parent_) {
    x += w->left;
    y += w->top;
  }
}

bool ZEVUI::IsDescendant(const ZEVUI* widget) const {
  for (const ZEVUI* w = widget ? widget->parent_ : nullptr; w; w = w->parent_)
    if (w == this) return true;
  return false;
}

// Both rectangles are compared in this widget's parent's coordinates, and touching an edge is not
// clipping. With the base methods and a widget from 10 to 110, a child from 60 to 100 becomes 70
// to 110 and fits; one ending at 101 is clipped.
bool ZEVUI::IsChildClipped(const ZEVUI* child) const {
  ZEVRect r = child->GetRect();
  OffsetRect(r);
  ZEVRect client;
  GetClientRect(client);
  return r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom;
}

// The walk reads parent_ after each handler returns, so handlers must close widgets on this path,
// not delete them.
void ZEVUI::NotifyEvent(int32_t code, int32_t p1, int32_t p2) {
  for (ZEVUI* w = parent_; w; w = w->parent_) w->OnChildEvent(this, code, p1, p2);
  if (ZEVApp::instance) ZEVApp::instance->OnUIEvent(this, code, p1, p2);
}

// The code is a bit position and must stay below 32: kUIEvWheelUp, 12, tests 0x1000. Calling
// NotifyEvent directly bypasses the mask.
void ZEVUI::SendEvent(int32_t code, int32_t p1, int32_t p2) {
  if (EventMask & (1u << code)) NotifyEvent(code, p1, p2);
}

// Deletion waits until erase_if has finished, so that no destructor runs while children_ is half
// compacted.
void ZEVUI::DeleteClosedChildren() {
  std::vector<ZEVUI*> closed;
  std::erase_if(children_, [&](ZEVUI* c) {
    if (!c->Has(kUIClosed)) return false;
    closed.push_back(c);
    return true;
  });
  for (ZEVUI* c : closed) delete c;
}

void ZEVUI::UpdateTree() {
  DeleteClosedChildren();
  if (Has(kUIClosed)) return;
  Update();
  // By index: an update may add children (they are updated this frame too).
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateTree();
}

void ZEVUI::DrawTree(int32_t x, int32_t y) {
  if (Has(kUIClosed) || !Has(kUIVisible)) return;
  Draw(x, y);
  for (size_t i = children_.size(); i-- > 0;) children_[i]->DrawTree(x + left, y + top);
}

// A child is asked only when the point is inside its enabled parent, so parts that stick out
// cannot be hit. For a widget at (100, 50), the point (130, 70) reaches the children as (30, 20).
ZEVUI* ZEVUI::HitTestTree(int32_t x, int32_t y) {
  if (!IsEnabled() || !HitTest(x, y)) return nullptr;
  for (ZEVUI* child : children_)
    if (ZEVUI* hit = child->HitTestTree(x - left, y - top)) return hit;
  return this;
}

void ZEVUI::SetRect(const ZEVRect& rect) {
  left = rect.left;
  top = rect.top;
  right = rect.right;
  bottom = rect.bottom;
}

void ZEVUI::MoveTo(int32_t x, int32_t y) { SetRect({x, y, x + Width(), y + Height()}); }
