#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVException.h"

class ZEVUI;
class ZEVUIDesign;

// The user interface as data: the designs and models of the resource data
// base, the open top-level widget trees (the front is the topmost), and the
// pointer, press, hover, focus and drag state that input routing works on.
//
// Contract:
// - Owns the designs, the models and every open tree. It copies what it
//   reads from the resource data base and holds no record.
// - A design or model pointer lives as long as the manager. A widget of an
//   open tree (OpenUI, FindUI, GetFocus, ...) lives until it or an ancestor
//   is closed (CloseUI, CloseAll) and the next Update deletes it, or the
//   manager goes; the input state forgets a widget when it is closed.
// - Numbers: designs and models are numbered by their place in "UIDesign"
//   and "UIModel" from 1 (0 is a built-in placeholder), fixed for the
//   manager's life.
// - Main thread only.
// - Raises -3 for a design or model number past its table, -6 for a design
//   or model of an unknown or mismatched kind, and what reading the
//   resource data base raises.
class ZEVUIMng : public ZEVBase {
 public:
  // The single object, built on first use; an object built directly (as
  // tests do) stands in for it while it lives.
  static ZEVUIMng& GetInstance();
  static ZEVUIMng* Current();

  // Reads the "UIDesign" and "UIModel" tables.
  ZEVUIMng();
  ~ZEVUIMng() override;
  ZEVUIMng(const ZEVUIMng&) = delete;
  ZEVUIMng& operator=(const ZEVUIMng&) = delete;

  // A fresh copy of the model, opened topmost and focused.
  ZEVUI* OpenUI(uint32_t modelNo);
  // Closes a top-level or inner widget: the input state inside it is let
  // go, and it is deleted at the next update.
  void CloseUI(ZEVUI* widget);
  void CloseAll();
  // The first open top-level tree from the front with the ID, or null.
  ZEVUI* FindUI(uint32_t id) const;
  void Update();
  void Draw();

  // Input routing, in client pixels; a button call acts on the widget
  // under the last pointer position.
  void OnMouseMove(int32_t x, int32_t y);
  void OnLButtonDown();
  void OnLButtonUp();
  void OnRButtonDown();
  void OnRButtonUp();
  // Signed notches, positive away from the user.
  void OnMouseWheel(int32_t notches);
  void OnKeyDown(uintptr_t wParam, intptr_t lParam);
  void OnChar(uintptr_t wParam, intptr_t lParam);
  // Returns the focused widget afterwards.
  ZEVUI* SetFocus(ZEVUI* widget);
  ZEVUI* GetFocus() const { return focused_; }

  ZEVUI* GetHovered() const { return hovered_; }
  ZEVUI* GetLPressed() const { return lPressed_; }
  ZEVUI* GetRPressed() const { return rPressed_; }
  ZEVUI* GetDragTarget() const { return dragTarget_; }
  int32_t GetLastY() const { return lastY_; }
  const std::list<ZEVUI*>& GetOpenUIs() const { return openUIs_; }

  // A number past a table raises -3.
  ZEVUIDesign* GetDesign(uint32_t no) const;
  const ZEVUI* GetModel(uint32_t no) const;
  uint32_t GetDesignCount() const { return uint32_t(designs_.size()); }
  uint32_t GetModelCount() const { return uint32_t(models_.size()); }
  // The design as the kind a widget needs; raises -6 when the design
  // number names a design of another kind.
  template <class D>
  D& DesignAs(uint32_t no) const {
    D* design = dynamic_cast<D*>(GetDesign(no));
    if (!design) ZEV_THROW(kExcMalformed, "UIデザインの種別が不一致(DesignNo=%u)", no);
    return *design;
  }

  // Drops every reference to the widget (called when it is deleted).
  void Forget(const ZEVUI* widget);

 private:
  void Load();
  void LoadDesign(const std::string& record);
  ZEVUI* LoadModel(const std::string& record);
  void DeleteAll();
  // Forgets the widget the reference holds, clears its state bit and
  // calls the handler when it is enabled.
  static void LetGo(ZEVUI*& ref, uint32_t bit, void (ZEVUI::*handler)());

  std::vector<ZEVUIDesign*> designs_;
  std::vector<ZEVUI*> models_;
  std::list<ZEVUI*> openUIs_;
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
  ZEVUI* hovered_ = nullptr;
  ZEVUI* lPressed_ = nullptr;
  ZEVUI* rPressed_ = nullptr;
  ZEVUI* focused_ = nullptr;
  ZEVUI* dragTarget_ = nullptr;
  ZEVUIMng* previous_ = nullptr;
};
