#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVRect.h"
#include "engine/ui/UIEventCode.h"
#include "engine/ui/UIStateFlags.h"

// A widget and the node of the widget tree. Its rectangle is in its
// parent's coordinates (right and bottom exclusive); the first child lies on
// top (drawn last, hit-tested first). Widgets queue draw items, never draw
// at once, and report what happens to them as UI events that go to every
// ancestor and then to the application.
class ZEVUI : public ZEVBase {
 public:
  ZEVUI(const ZEVRect& rect, uint32_t id, uint32_t designNo);
  // Deletes the whole subtree.
  ~ZEVUI() override;
  ZEVUI(const ZEVUI&) = delete;
  ZEVUI& operator=(const ZEVUI&) = delete;

  virtual void Update();
  // (x, y) is the parent's screen origin.
  virtual void Draw(int32_t x, int32_t y);
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual void OnMouseMove();
  virtual void OnLButtonDown();
  virtual void OnLButtonUp();
  virtual void OnLClick();
  virtual void OnRButtonDown();
  virtual void OnRButtonUp();
  virtual void OnRClick();
  virtual void OnSetFocus();
  virtual void OnKillFocus();
  virtual void OnWheelUp();
  virtual void OnWheelDown();
  virtual void OnKeyDown(uintptr_t wParam, intptr_t lParam);
  virtual void OnChar(uintptr_t wParam, intptr_t lParam);
  virtual void OnDrag();
  // A new widget of the same class with the same data fields; held
  // drawing resources and input state are not copied.
  virtual ZEVUI* Clone(ZEVUI* newParent) const;
  // Called before the child is appended.
  virtual void OnAddChild(ZEVUI* child);
  // In parent coordinates.
  virtual bool HitTest(int32_t x, int32_t y) const;
  // Own coordinates to parent coordinates.
  virtual void OffsetRect(ZEVRect& rect) const;
  // The area children are laid out in, in parent coordinates.
  virtual void GetClientRect(ZEVRect& rect) const;
  virtual void OnSetup();
  virtual void OnInstance();
  virtual void OnClose();
  virtual void OnResize();
  virtual void OnChildEvent(ZEVUI* source, int32_t code, int32_t p1, int32_t p2);

  // Attaches an instance child (OnAddChild, append, OnInstance).
  ZEVUI* AddChild(ZEVUI* child, uint32_t userData);
  // Attaches a model child while loading (OnSetup in place of OnInstance).
  ZEVUI* AddModelChild(ZEVUI* child);
  // A copy of UI model modelNo attached as a child.
  ZEVUI* Instantiate(uint32_t modelNo, uint32_t userData);
  ZEVUI* CloneTree(ZEVUI* newParent) const;
  // Closes every child with the ID, closed or not.
  void CloseChildren(uint32_t id);
  uint32_t CountOpenChildren() const;
  // Direct children only; closed ones are skipped.
  ZEVUI* FindChild(uint32_t id) const;
  ZEVUI* FindChildByData(uint32_t value) const;
  // Adds the left and top of every ancestor and then its own.
  void GetAbsolutePos(int32_t& x, int32_t& y) const;
  bool IsDescendant(const ZEVUI* widget) const;
  bool IsChildClipped(const ZEVUI* child) const;
  // To every ancestor's OnChildEvent, nearest first, then the application.
  void NotifyEvent(int32_t code, int32_t p1, int32_t p2);
  void UpdateTree();
  void DrawTree(int32_t x, int32_t y);
  // In parent coordinates; only enabled widgets answer.
  ZEVUI* HitTestTree(int32_t x, int32_t y);

  // Not closed, hit-testable and not disabled: may receive input.
  bool IsEnabled() const { return (State & (kUIClosed | kUIHitTest | kUIDisabled)) == kUIHitTest; }
  // Not closed, visible and not disabled.
  bool IsDrawnActive() const { return (State & (kUIClosed | kUIVisible | kUIDisabled)) == kUIVisible; }
  bool Has(uint32_t bits) const { return (State & bits) == bits; }
  void SetState(uint32_t bits, bool on) { State = on ? State | bits : State & ~bits; }

  ZEVRect GetRect() const { return {left, top, right, bottom}; }
  void SetRect(const ZEVRect& rect);
  // Moves to (x, y), keeping the size.
  void MoveTo(int32_t x, int32_t y);
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // The rectangle moved by the parent's screen origin.
  ZEVRect ScreenRect(int32_t x, int32_t y) const { return {left + x, top + y, right + x, bottom + y}; }

  ZEVUI* GetParent() const { return parent_; }
  const std::vector<ZEVUI*>& GetChildren() const { return children_; }

  uint32_t ID;
  uint32_t DesignNo;
  int32_t left, top, right, bottom;
  uint32_t UserData = 0;
  uint32_t State = kUIVisible | kUIHitTest | kUIFocusToParent | kUIClickType;
  uint32_t EventMask = kUIEventMaskAll;
  uint32_t FrameCount = 0;

 protected:
  // NotifyEvent when the mask enables the code.
  void SendEvent(int32_t code, int32_t p1 = 0, int32_t p2 = 0);

 private:
  void Attach(ZEVUI* child, uint32_t userData);
  void DeleteClosedChildren();

  ZEVUI* parent_ = nullptr;
  std::vector<ZEVUI*> children_;
};
