/*
 * Gives the windows of the main screen their shared event handling, popup control and widget
 * helpers. OnUIEvent handles the close button and the common tips itself and passes other hovers
 * and clicks to the virtual OnHover and OnClick. At most one popup is current, held in Popup; a
 * choice made in its list is stored, the window refreshed and the popup closed. The widget setters
 * accept a missing widget and do nothing, so lookups can be chained without checks.
 */
#include "game/screen/BaseWnd.h"

#include "engine/ui/ZEVUIBox.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/GameSession.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/screen/Interface.h"
#include "game/screen/ListPopup.h"
#include "game/screen/ScreenGauges.h"
#include "game/screen/ScreenText.h"
#include "game/screen/ToolTip.h"
#include "platform/common/Keyboard.h"

namespace {

// Where a popup opens, in the button's own coordinates.
constexpr int32_t kPopupGap = 16;

}  // namespace

BaseWnd::BaseWnd(Interface& screen, uint32_t modelNo, const Buttons& buttons)
    : screen_(screen), modelNo_(modelNo), buttons_(buttons) {}

ZEVUI* BaseWnd::FindOpenUI() const { return ZEVUIMng::GetInstance().FindUI(modelNo_); }

void BaseWnd::Open(int32_t x, int32_t y) {
  ZEVUI* root = FindOpenUI();
  // A window already open is only moved and refreshed, not opened a second time.
  if (!root) root = ZEVUIMng::GetInstance().OpenUI(modelNo_);
  root->MoveTo(x, y);
  Refresh();
}

void BaseWnd::Close() {
  if (ZEVUI* root = FindOpenUI()) ZEVUIMng::GetInstance().CloseUI(root);
}

int BaseWnd::OnUIEvent(ZEVUI* ui, int32_t code, int32_t, int32_t) {
  switch (code) {
    case kUIEvMouseEnter:
      return CommonTip(ui->ID) ? 1 : OnHover(ui);
    case kUIEvLClick:
      // Button ID 0 stands for a window without that button, so a widget of ID 0 must not count as
      // a match.
      if (buttons_.close == 0 || ui->ID != buttons_.close) return OnClick(ui);
      screen_.CloseTopWindow();
      PlaySound(kSoundClick);
      return 1;
    case kUIEvRClick:
      return OnRightClick();
    case kUIEvChar:
      if (buttons_.nameEdit == 0 || ui->ID != buttons_.nameEdit) return 0;
      Refresh();
      return 1;
    default:
      return 0;
  }
}

int BaseWnd::OnHover(const ZEVUI*) { return 0; }

int BaseWnd::OnClick(ZEVUI*) { return 0; }

int BaseWnd::CommonTip(uint32_t id) const {
  const std::pair<uint32_t, int32_t> tips[] = {{buttons_.close, kTipClose},
                                               {buttons_.previous, kTipPrevious},
                                               {buttons_.next, kTipNext},
                                               {buttons_.sort, kTipSort},
                                               {buttons_.column, kTipColumn}};
  for (const auto& [button, tip] : tips)
    if (button != 0 && button == id) return ShowTip(tip);
  return 0;
}

void BaseWnd::OpenPopup(int32_t x, int32_t y, BasePopup* popup) {
  ClosePopup();
  Popup = popup;
  Popup->Open(x, y);
}

void BaseWnd::ClosePopup() {
  if (!Popup) return;
  BasePopup* open = Popup;
  // Cleared before Close runs, so code called from there already finds no current popup and a
  // nested ClosePopup does nothing.
  Popup = nullptr;
  open->Close();
}

Rule& BaseWnd::GetRule() const { return screen_.GetRule(); }

int32_t BaseWnd::LocalGod() const { return int32_t(screen_.LocalGod); }

GodRec& BaseWnd::LocalGodRec() const { return GetRule().GetGod(LocalGod()); }

int32_t BaseWnd::LocalSide() const { return GetAlignSide(LocalGodRec().Align->value); }

HeroData* BaseWnd::LivingHero(uint32_t id) const {
  HeroData* hero = GetRule().FindHero(id);
  return hero && hero->HP > 0 ? hero : nullptr;
}

PartyData* BaseWnd::StandingParty(uint32_t id) const {
  PartyData* party = GetRule().FindParty(id);
  return party && !party->Member.empty() ? party : nullptr;
}

std::string& BaseWnd::Tip() { return ToolTip::Text(); }

int BaseWnd::ShowTip(int32_t textNo) {
  Tip() = ScreenText(textNo);
  return 1;
}

void BaseWnd::PlaySound(uint32_t no) const { screen_.Session().PlaySound(no); }

bool BaseWnd::CtrlHeld() { return plat::GetHeldModifiers().ctrl; }

bool BaseWnd::AltHeld() { return plat::GetHeldModifiers().AltOrShift(); }

int BaseWnd::OnRightClick() {
  // One right click takes back one step: an open popup first, the window itself only when there is
  // none.
  if (Popup)
    ClosePopup();
  else
    screen_.CloseTopWindow();
  PlaySound(kSoundClose);
  return 0;
}

void BaseWnd::PopupPosBeside(const ZEVUI* button, int32_t& x, int32_t& y) {
  // x and y go in as a point in the button's own space; for a button 40 wide that is (56, 16).
  x = button->Width() + kPopupGap;
  y = kPopupGap;
  button->GetAbsolutePos(x, y);
}

void BaseWnd::OpenPopupBeside(const ZEVUI* button, BasePopup& popup) {
  int32_t x = 0, y = 0;
  PopupPosBeside(button, x, y);
  OpenPopup(x, y, &popup);
}

int BaseWnd::TakeListChoice(ListPopup& popup, uint32_t value) {
  if (Popup != &popup) return 0;
  // Stored before Refresh, since a list window takes its order and column from the popups.
  popup.Value = value;
  Refresh();
  ClosePopup();
  PlaySound(kSoundClick);
  return 1;
}

int BaseWnd::OnSortOrColumnClick(ZEVUI* ui, ListPopup* sort, ListPopup& column, uint32_t& kind) {
  // kind still tells which popup the last button opened, so the row's value goes to that one; a
  // window without a sort popup uses the column popup.
  if (ui->ID == kPopupRow) return TakeListChoice(kind == 0 && sort ? *sort : column, ui->UserData);
  if (sort && ui->ID == buttons_.sort)
    kind = 0;
  else if (ui->ID == buttons_.column)
    kind = 1;
  else
    return 0;
  // sort cannot be null here for kind 0, as only the first branch sets that value and it requires
  // sort.
  OpenPopupBeside(ui, kind == 0 ? *sort : column);
  PlaySound(kSoundClick);
  return 1;
}

int BaseWnd::OnAnswer(const ZEVUI* ui, const BasePopup& question, const std::function<void()>& yes) {
  if ((ui->ID != kYes && ui->ID != kNo) || Popup != &question) return 0;
  // Closed before yes runs, so that a popup opened by yes is not closed again here.
  ClosePopup();
  if (ui->ID == kYes) yes();
  PlaySound(kSoundClick);
  return 1;
}

ZEVUI* BaseWnd::Child(const ZEVUI* parent, uint32_t id) { return parent ? parent->FindChild(id) : nullptr; }

ZEVUI* BaseWnd::FindDeep(const ZEVUI* root, uint32_t id) {
  // The search stops at a list, whose rows repeat the same IDs, and skips closed children with all
  // they hold. It goes depth first, so a match inside an earlier child wins over a later sibling.
  if (!root || dynamic_cast<const ZEVUIList*>(root)) return nullptr;
  for (ZEVUI* child : root->GetChildren()) {
    if (child->Has(kUIClosed)) continue;
    if (child->ID == id) return child;
    if (ZEVUI* found = FindDeep(child, id)) return found;
  }
  return nullptr;
}

void BaseWnd::SetText(ZEVUI* widget, const std::string& text) {
  if (auto* shown = dynamic_cast<ZEVUIText*>(widget)) shown->Text = text;
}

void BaseWnd::SetTextNo(ZEVUI* label, uint32_t textNo) {
  if (auto* shown = dynamic_cast<ZEVUILabel*>(label)) shown->TextNo = textNo;
}

void BaseWnd::SetDisabled(ZEVUI* widget, bool disabled) {
  if (widget) widget->SetState(kUIDisabled, disabled);
}

void BaseWnd::ClearHit(ZEVUI* widget) {
  if (widget) widget->SetState(kUIHitTest, false);
}

void BaseWnd::SetUserData(ZEVUI* widget, uint32_t value) {
  if (widget) widget->UserData = value;
}

void BaseWnd::SetGodColors(ZEVUI* box, uint32_t color) {
  auto* shown = dynamic_cast<ZEVUIBox*>(box);
  if (!shown) return;
  // 0xFF123456 is cut to 0x123456, giving 0xA0123456 for the first colour and 0x00123456 for the
  // other three; the top byte passed in has no effect.
  const uint32_t rgb = color & 0xFFFFFF;
  shown->Colors = {{rgb | 0xA0000000, rgb, rgb, rgb}};
}

// A full bar leaves above it the gap it leaves below, both in the frame's
// own coordinates, so it stays inside the frame wherever the frame stands.
void BaseWnd::AlignGauge(const ZEVUI* frame, uint32_t barId, int32_t align) {
  ZEVUI* bar = Child(frame, barId);
  // A bar can only be found in a frame that exists, so frame needs no check of its own.
  if (bar) SetAlignGauge(GetRule(), dynamic_cast<ZEVUIBox*>(bar), align, frame->Height() - bar->bottom);
}

void BaseWnd::ValueGauge(const ZEVUI* frame, uint32_t barId, int32_t value, int32_t max) {
  ZEVUI* bar = Child(frame, barId);
  if (bar) SetValueGauge(dynamic_cast<ZEVUIBox*>(bar), value, frame->Height() - bar->bottom, max);
}

void BaseWnd::ClearRows(ZEVUI* list, std::initializer_list<uint32_t> rowModels) {
  if (!dynamic_cast<ZEVUIList*>(list)) return;
  for (uint32_t model : rowModels) list->CloseChildren(model);
}

ZEVUI* BaseWnd::AddRow(ZEVUI* list, uint32_t rowModel) {
  // Null when list is no list widget; the helpers that fill the row then skip it.
  return dynamic_cast<ZEVUIList*>(list) ? list->Instantiate(rowModel, 0) : nullptr;
}

void BaseWnd::FinishRows(ZEVUI* list) {
  if (auto* rows = dynamic_cast<ZEVUIList*>(list)) rows->Relayout();
}
