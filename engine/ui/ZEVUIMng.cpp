/*
 * Loads the designs and models of the user interface, keeps the open widget trees and routes
 * pointer and key input to them. Opening clones a model tree and puts the copy at the front of the
 * list. OnMouseMove finds the widget under the pointer, and the button and wheel calls then act on
 * the hover, press and focus pointers they all share. Closing marks a widget and takes it out of
 * those pointers at once, while a closed top-level tree is deleted at the next Update, so a
 * handler can close the tree it runs in.
 */
#include "engine/ui/ZEVUIMng.h"

#include <memory>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/graphics/ZEVRscReader.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIBmpBtn.h"
#include "engine/ui/ZEVUIBox.h"
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUICheck.h"
#include "engine/ui/ZEVUIDesignBmpBtn.h"
#include "engine/ui/ZEVUIDesignBox.h"
#include "engine/ui/ZEVUIDesignButton.h"
#include "engine/ui/ZEVUIDesignCheck.h"
#include "engine/ui/ZEVUIDesignEdit.h"
#include "engine/ui/ZEVUIDesignFrame.h"
#include "engine/ui/ZEVUIDesignImage.h"
#include "engine/ui/ZEVUIDesignImage3D.h"
#include "engine/ui/ZEVUIDesignLabel.h"
#include "engine/ui/ZEVUIDesignList.h"
#include "engine/ui/ZEVUIDesignPtnAnim.h"
#include "engine/ui/ZEVUIDesignText.h"
#include "engine/ui/ZEVUIEdit.h"
#include "engine/ui/ZEVUIFrame.h"
#include "engine/ui/ZEVUIImage.h"
#include "engine/ui/ZEVUIImage3D.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIPtnAnim.h"
#include "engine/ui/ZEVUIText.h"

namespace {

// The object GetInstance hands out. The constructor sets it and keeps the one before in previous_,
// so that a nested object can put it back.
ZEVUIMng* current = nullptr;

uint32_t U32(const std::string& record, const char* key) { return uint32_t(ZEVRscReader::Number(record, key)); }

// The widget a model record describes, without its children.
ZEVUI* NewModelWidget(const std::string& r) {
  const std::string& type = ZEVRscReader::String(r, "Type");
  const uint32_t id = U32(r, "ID");
  const uint32_t des = U32(r, "DesignNo");
  const ZEVRect rect{ZEVRscReader::Number(r, "Left"), ZEVRscReader::Number(r, "Top"), ZEVRscReader::Number(r, "Right"),
                     ZEVRscReader::Number(r, "Bottom")};
  if (type == "IMAGE") return new ZEVUIImage(rect, id, des, U32(r, "GLayerNo"), U32(r, "PictNo"));
  if (type == "IMAGE3D") return new ZEVUIImage3D(rect, id, des, U32(r, "GLayerNo"), U32(r, "PictNo"));
  if (type == "TEXT")
    return new ZEVUIText(rect, id, des, U32(r, "GLayerNo"), ZEVRscReader::String(r, "Text"), U32(r, "Color"));
  if (type == "LABEL") return new ZEVUILabel(rect, id, des, U32(r, "GLayerNo"), U32(r, "TextNo"), U32(r, "Color"));
  if (type == "BOX")
    return new ZEVUIBox(rect, id, des, U32(r, "GLayerNo"),
                        UIColorSet{{U32(r, "Color_lt"), U32(r, "Color_rt"), U32(r, "Color_lb"), U32(r, "Color_rb")}});
  if (type == "PTNANIM") return new ZEVUIPtnAnim(rect, id, des, U32(r, "GLayerNo"));
  if (type == "FRAME") return new ZEVUIFrame(rect, id, des, U32(r, "GLayerNo"));
  if (type == "BUTTON")
    return new ZEVUIButton(rect, id, des, U32(r, "GLayerNo"), U32(r, "TextGLayerNo"), U32(r, "TextNo"),
                           U32(r, "Color"));
  if (type == "CHECK")
    return new ZEVUICheck(rect, id, des, U32(r, "PictGLayerNo"), U32(r, "TextGLayerNo"), U32(r, "TextNo"),
                          U32(r, "Color"));
  if (type == "BMPBTN")
    return new ZEVUIBmpBtn(rect, id, des, U32(r, "GLayerNo"), U32(r, "PictNo"), U32(r, "BitmapNo"),
                           U32(r, "OverPictNo"));
  if (type == "EDIT")
    return new ZEVUIEdit(rect, id, des, U32(r, "GLayerNo"), U32(r, "TextGLayerNo"), U32(r, "TextNo"), U32(r, "Color"));
  if (type == "LIST") return new ZEVUIList(rect, id, des, U32(r, "GLayerNo"));
  // Raised while a model is loading, this ends the constructor, which then frees all that was
  // loaded so far.
  ZEV_THROW(kExcMalformed, "UIモデルの種別解析失敗(Type=%s)", type.c_str());
}

// The ID of the record is only handed to the design. Lookups go by the place in the table, so the
// two numbers need not agree.
ZEVUIDesign* NewDesign(const std::string& r) {
  const uint32_t id = U32(r, "ID");
  const std::string& type = ZEVRscReader::String(r, "Type");
  if (type == "IMAGE") return new ZEVUIDesignImage(id);
  if (type == "IMAGE3D") return new ZEVUIDesignImage3D(id, r);
  if (type == "BMPBTN") return new ZEVUIDesignBmpBtn(id, r);
  if (type == "TEXT") return new ZEVUIDesignText(id, r);
  if (type == "LABEL") return new ZEVUIDesignLabel(id, r);
  if (type == "BOX") return new ZEVUIDesignBox(id, r);
  if (type == "FRAME") return new ZEVUIDesignFrame(id, r);
  if (type == "BUTTON") return new ZEVUIDesignButton(id, r);
  if (type == "EDIT") return new ZEVUIDesignEdit(id, r);
  if (type == "LIST") return new ZEVUIDesignList(id, r);
  if (type == "CHECK") return new ZEVUIDesignCheck(id, r);
  if (type == "PTNANIM") return new ZEVUIDesignPtnAnim(id, r);
  ZEV_THROW(kExcMalformed, "UIデザインの種別解析失敗(Type=%s)", type.c_str());
}

// Tells whether an input reference points at the widget or into its tree; a null reference gives
// false.
bool Inside(const ZEVUI* ref, const ZEVUI* widget) { return ref && (ref == widget || widget->IsDescendant(ref)); }

}  // namespace

ZEVUIMng& ZEVUIMng::GetInstance() {
  // The static is reached only while no object is current. Its constructor sets current before
  // loading, so widgets that call GetInstance during the load get the object being built and do
  // not enter this initialisation again.
  if (!current) static ZEVUIMng instance;
  return *current;
}

ZEVUIMng* ZEVUIMng::Current() { return current; }

ZEVUIMng::ZEVUIMng() {
  ZEV_LOG(0, "UI管理初期化開始");
  // Current while loading: widgets of the models read their designs.
  previous_ = current;
  current = this;
  try {
    Load();
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so the loaded part is freed here
    // and the former object made current again.
    DeleteAll();
    current = previous_;
    throw;
  }
  ZEV_LOG(0, "UI管理初期化完了");
}

ZEVUIMng::~ZEVUIMng() {
  // Runs while this object may still be current, because widgets being deleted can call back into
  // the manager.
  DeleteAll();
  // An object that is no longer the current one must not displace its successor.
  if (current == this) current = previous_;
}

void ZEVUIMng::DeleteAll() {
  // Trees and models go before the designs, which widgets look up by number.
  for (ZEVUI* ui : openUIs_) delete ui;
  openUIs_.clear();
  for (ZEVUI* model : models_) delete model;
  models_.clear();
  for (ZEVUIDesign* design : designs_) delete design;
  designs_.clear();
}

void ZEVUIMng::Load() {
  designs_.push_back(new ZEVUIDesign(0));
  models_.push_back(new ZEVUI({0, 0, 0, 0}, 0, 0));
  models_.back()->OnSetup();
  // Designs have to be complete before the first model is read: a widget such as ZEVUIPtnAnim
  // takes its first picture from its design in its constructor.
  ZEVRscReader::ForEachMember("UIDesign", [this](const std::string& r) { LoadDesign(r); });
  ZEVRscReader::ForEachMember("UIModel", [this](const std::string& r) {
    // The model is in the table before OnSetup runs, so DeleteAll frees it if that call throws.
    models_.push_back(LoadModel(r));
    models_.back()->OnSetup();
  });
}

void ZEVUIMng::LoadDesign(const std::string& record) { designs_.push_back(NewDesign(record)); }

ZEVUI* ZEVUIMng::LoadModel(const std::string& record) {
  // Holds the half-built tree, so that an exception from a child's load frees it.
  std::unique_ptr<ZEVUI> widget(NewModelWidget(record));
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  auto* dir = db.FindRecordAs<ZEVDBRecordDirectory>(record);
  // The member numbers are copied because the loop reads further records from the same data base,
  // and the directory need not stay valid meanwhile.
  const std::vector<uint32_t> members(dir->begin(), dir->end());
  for (uint32_t no : members) {
    const ZEVDBRecord* member = db.GetRecord(no, ZEV_DBREC_ANY, true);
    // Directory members are child widgets and are loaded by recursion, in directory order; other
    // members, such as the widget's own values, are passed over.
    if (member && member->kind == ZEV_DBREC_DIRECTORY) widget->AddModelChild(LoadModel(member->FullName()));
  }
  return widget.release();
}

ZEVUIDesign* ZEVUIMng::GetDesign(uint32_t no) const {
  if (no >= designs_.size())
    ZEV_THROW(kExcInvalidRecord, "UIデザイン番号が不正(no=%u, count=%u)", no, unsigned(designs_.size()));
  return designs_[no];
}

const ZEVUI* ZEVUIMng::GetModel(uint32_t no) const {
  if (no >= models_.size())
    ZEV_THROW(kExcInvalidRecord, "UIモデル番号が不正(no=%u, count=%u)", no, unsigned(models_.size()));
  return models_[no];
}

ZEVUI* ZEVUIMng::OpenUI(uint32_t modelNo) {
  ZEVUI* ui = GetModel(modelNo)->CloneTree(nullptr);
  // Listed before OnInstance runs, so code called from there can already find the tree. The focus
  // comes last, when the tree is set up.
  openUIs_.push_front(ui);
  ui->UserData = 0;
  ui->OnInstance();
  SetFocus(ui);
  return ui;
}

void ZEVUIMng::LetGo(ZEVUI*& ref, uint32_t bit, void (ZEVUI::*handler)()) {
  ZEVUI* w = ref;
  if (!w) return;
  // Cleared before the handler runs: a handler that closes widgets or routes input again then does
  // not meet this widget a second time. A disabled widget loses its bit without a call.
  ref = nullptr;
  w->SetState(bit, false);
  if (w->IsEnabled()) (w->*handler)();
}

void ZEVUIMng::CloseUI(ZEVUI* widget) {
  if (!widget) return;
  // The handlers run before the widget is marked closed. The drag target has neither a state bit
  // nor a handler and is simply dropped.
  if (Inside(lPressed_, widget)) LetGo(lPressed_, kUILPressed, &ZEVUI::OnLButtonUp);
  if (Inside(rPressed_, widget)) LetGo(rPressed_, kUIRPressed, &ZEVUI::OnRButtonUp);
  if (Inside(hovered_, widget)) LetGo(hovered_, kUIHover, &ZEVUI::OnMouseLeave);
  if (Inside(focused_, widget)) LetGo(focused_, kUIFocused, &ZEVUI::OnKillFocus);
  if (Inside(dragTarget_, widget)) dragTarget_ = nullptr;
  widget->SetState(kUIClosed, true);
  widget->OnClose();
  // Routes the last position again, so that the hover is settled without waiting for the mouse to
  // move.
  OnMouseMove(lastX_, lastY_);
}

void ZEVUIMng::CloseAll() {
  // Works on a copy, since closing runs handlers that may open trees; those stay open.
  const std::list<ZEVUI*> uis = openUIs_;
  for (ZEVUI* ui : uis) CloseUI(ui);
}

ZEVUI* ZEVUIMng::FindUI(uint32_t id) const {
  for (ZEVUI* ui : openUIs_)
    if (!ui->Has(kUIClosed) && ui->ID == id) return ui;
  return nullptr;
}

void ZEVUIMng::Update() {
  std::list<ZEVUI*> closed;
  // Closed trees leave the list first and are deleted afterwards, so nothing called during the
  // deletion finds them in it.
  openUIs_.remove_if([&](ZEVUI* ui) {
    if (!ui->Has(kUIClosed)) return false;
    closed.push_back(ui);
    return true;
  });
  for (ZEVUI* ui : closed) delete ui;
  // Copied: an update may open or close trees.
  const std::list<ZEVUI*> uis = openUIs_;
  // A tree closed during this loop is still valid here, as it is deleted by a later Update. One
  // opened during the loop gets its first update next time.
  for (ZEVUI* ui : uis) ui->UpdateTree();
}

void ZEVUIMng::Draw() {
  // Back to front, so the front tree is drawn last and covers the others.
  for (auto it = openUIs_.rbegin(); it != openUIs_.rend(); ++it) (*it)->DrawTree(0, 0);
}

void ZEVUIMng::OnMouseMove(int32_t x, int32_t y) {
  // Stored first, because a handler below may close a widget, and CloseUI routes this position
  // again.
  lastX_ = x;
  lastY_ = y;
  // The drag target is told of the move even when the pointer has left it.
  if (dragTarget_ && dragTarget_->IsEnabled()) dragTarget_->OnDrag();
  ZEVUI* hit = nullptr;
  for (ZEVUI* ui : openUIs_)
    if ((hit = ui->HitTestTree(x, y))) break;
  if (hit && hit == hovered_) {
    if (hit->IsEnabled()) hit->OnMouseMove();
    return;
  }
  // Leaving a click-type widget ends its press, so the later button release finds no pressed
  // widget and makes no click. Other widgets keep the press, which lets a drag go on outside them.
  if (lPressed_ && lPressed_->Has(kUIClickType)) LetGo(lPressed_, kUILPressed, &ZEVUI::OnLButtonUp);
  LetGo(rPressed_, kUIRPressed, &ZEVUI::OnRButtonUp);
  LetGo(hovered_, kUIHover, &ZEVUI::OnMouseLeave);
  // A handler above may have closed widgets; the routing that closing
  // runs again has then settled the hover already.
  if (hovered_ || !hit || !hit->IsEnabled()) return;
  hovered_ = hit;
  hit->SetState(kUIHover, true);
  hit->OnMouseEnter();
}

void ZEVUIMng::OnLButtonDown() {
  ZEVUI* w = hovered_;
  if (!w) return;
  // A disabled widget is recorded as pressed too, but gets neither the state bit nor the call.
  lPressed_ = w;
  if (w->IsEnabled()) {
    w->SetState(kUILPressed, true);
    w->OnLButtonDown();
  }
  SetFocus(w);
  // The handlers above may have closed the widget, which clears lPressed_; it must not become the
  // drag target then.
  if (!w->Has(kUIClickType) && lPressed_ == w) dragTarget_ = w;
}

void ZEVUIMng::OnLButtonUp() {
  // Kept aside because LetGo clears the member. The click follows the release, and only if the
  // widget is still enabled after it.
  ZEVUI* w = lPressed_;
  dragTarget_ = nullptr;
  LetGo(lPressed_, kUILPressed, &ZEVUI::OnLButtonUp);
  if (w && w->IsEnabled()) w->OnLClick();
}

void ZEVUIMng::OnRButtonDown() {
  ZEVUI* w = hovered_;
  // A second press is ignored while the first is held.
  if (!w || rPressed_) return;
  rPressed_ = w;
  if (w->IsEnabled()) {
    w->SetState(kUIRPressed, true);
    w->OnRButtonDown();
  }
}

void ZEVUIMng::OnRButtonUp() {
  ZEVUI* w = rPressed_;
  LetGo(rPressed_, kUIRPressed, &ZEVUI::OnRButtonUp);
  if (w && w->IsEnabled()) w->OnRClick();
}

void ZEVUIMng::OnMouseWheel(int32_t notches) {
  // The wheel goes to the widget under the pointer, or to the ancestor that takes its focus. A
  // move of 3 notches is still one call.
  if (hovered_) SetFocus(hovered_);
  if (!focused_ || !focused_->IsEnabled()) return;
  if (notches > 0) focused_->OnWheelUp();
  if (notches < 0) focused_->OnWheelDown();
}

void ZEVUIMng::OnKeyDown(uintptr_t wParam, intptr_t lParam) {
  if (focused_ && focused_->IsEnabled()) focused_->OnKeyDown(wParam, lParam);
}

void ZEVUIMng::OnChar(uintptr_t wParam, intptr_t lParam) {
  if (focused_ && focused_->IsEnabled()) focused_->OnChar(wParam, lParam);
}

ZEVUI* ZEVUIMng::SetFocus(ZEVUI* widget) {
  while (widget && widget->Has(kUIFocusToParent)) widget = widget->GetParent();
  // With no widget to take it, the focus stays where it is.
  if (!widget) return focused_;
  // Focusing the widget that already has the focus also runs OnKillFocus and then OnSetFocus.
  LetGo(focused_, kUIFocused, &ZEVUI::OnKillFocus);
  focused_ = widget;
  if (widget->IsEnabled()) {
    widget->SetState(kUIFocused, true);
    widget->OnSetFocus();
  }
  // Reads the member again, because OnSetFocus may have moved the focus on.
  return focused_;
}

// No handler is called and no state bit touched, as the widget is on its way out.
void ZEVUIMng::Forget(const ZEVUI* widget) {
  for (ZEVUI** ref : {&hovered_, &lPressed_, &rPressed_, &focused_, &dragTarget_})
    if (*ref == widget) *ref = nullptr;
}
