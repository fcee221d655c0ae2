// The main screen's input: clicks on the map, the markers, the command bar
// and the display-mode buttons, the keys, the window stack, scrolling, the
// end-turn button, the message window and the report entries it lists.
#include "engine/core/ZEVStringUtil.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/GameSession.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/Interface.h"
#include "game/screen/MainScreenTips.h"
#include "game/screen/MessageLog.h"
#include "game/screen/ReportEntries.h"
#include "game/screen/ScreenGeometry.h"
#include "game/screen/ScreenText.h"
#include "game/screen/ToolTip.h"
#include "platform/common/WindowMessages.h"

namespace {

enum : uint32_t {
  kFirstCommand = 117,
  kAreaListButton = 117,
  kOwnPartiesButton = 118,
  kOwnHeroesButton = 119,
  kFacilitiesButton = 120,
  kReportsButton = 121,
  kRivalPartiesButton = 122,
  kRivalHeroesButton = 123,
  kSysMenuButton = 124,
  kEndTurnButton = 125,
  kLastCommand = 125,
  kCommandGroup = 116,
  kModePrevButton = 132,
  kModeNextButton = 133,
};

// Must agree with the modes ChipColor tells apart (0 to 4) and with the run of captions
// UpdateDisplayModeLabel reads.
constexpr uint32_t kDisplayModes = 5;
constexpr int32_t kKeyScroll = 32;
constexpr int32_t kEdgeScroll = 8;
constexpr int32_t kEdgeWidth = 2;
constexpr int32_t kTextNoticePrefix = 181;
constexpr size_t kMaxNoticeBytes = 255;

ZEVUI* MapPanel() { return ZEVUIMng::GetInstance().FindUI(Interface::kMapPanel); }

}  // namespace

// A nonzero result from the top window ends the event here, so a click or key it has used never
// also acts on the map or the command bar.
void Interface::OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) {
  if (!WindowStack.empty() && WindowStack.back()->OnUIEvent(ui, code, p1, p2) != 0) return;
  switch (code) {
    case kUIEvMouseEnter:
      if (ui) MainScreenTip(GetRule(), ToolTip::Text(), int32_t(LocalGod), ui->ID, ui->UserData, WarningText);
      return;
    case kUIEvMouseLeave:
      ToolTip::Text().clear();
      return;
    case kUIEvLClick:
      if (ui) OnClick(*ui);
      return;
    case kUIEvKeyDown:
      OnKey(p1);
      return;
    case kUIEvChar:
      OnCharacter(p1);
      return;
    default:
      return;
  }
}

// The click sound comes last and only for clicks that did something: a marked chip and an unknown
// ID return before it.
void Interface::OnClick(const ZEVUI& ui) {
  const uint32_t id = ui.ID;
  if (id == kChip) {
    if (!OnChipClick(ui.UserData)) return;
  } else if (id == kMarker1 || id == kMarker2) {
    OnMarkerClick(ui.UserData, id == kMarker1 ? SideWhite : SideBlack);
  } else if (id >= kFirstCommand && id <= kLastCommand) {
    OnCommand(id);
  } else if (id == kModePrevButton || id == kModeNextButton) {
    // The step back adds 5 before taking 1 because DisplayMode is unsigned. From 0 that gives 4 %
    // 5 = 4; a bare 0 - 1 would wrap to 4294967295, which is divisible by 5, and the mode would
    // stick at 0.
    DisplayMode =
        id == kModePrevButton ? (DisplayMode + kDisplayModes - 1) % kDisplayModes : (DisplayMode + 1) % kDisplayModes;
    UpdateMapColor();
    UpdateDisplayModeLabel();
  } else {
    return;
  }
  session_.PlaySound(kClickSound);
}

bool Interface::OnChipClick(uint32_t area) {
  // Either mark blocks the click. Returning before CloseAllWindows keeps the planning windows
  // open, and false tells OnClick to stay silent.
  if (area >= AreaFlags.size() || AreaFlags[area] != 0) return false;
  Rule& rule = GetRule();
  // With the stack emptied first, OpenWindow takes its opening path even if this same window was
  // on top, instead of merely refreshing it.
  CloseAllWindows();
  std::vector<int32_t> areas;
  rule.ListValidAreas(areas);
  // The window gets every valid area as its list, with the clicked one as the current entry.
  areaDtlWnd.SetWndIdList(areas);
  areaDtlWnd.AreaId = int32_t(area);
  OpenWindow(areaDtlWnd);
  areaDtlWnd.FollowHeldKeys();
  return true;
}

void Interface::OnMarkerClick(uint32_t area, int32_t side) {
  Rule& rule = GetRule();
  CloseAllWindows();
  if (area >= rule.areas.size()) return;
  std::vector<uint32_t> parties;
  for (uint32_t id : rule.areas[area].PartyIds)
    if (const PartyData* party = rule.FindParty(id); party && GetAlignSide(party->Align) == side) parties.push_back(id);
  // Exactly one party of that side goes straight to its details; several, or none, open the list
  // window.
  if (parties.size() != 1) {
    partyWnd.SetWndIdList(parties);
    // partyWnd serves both sides, so Rival has to be set on each opening or it would keep the
    // value of the last one.
    partyWnd.Rival = side != OwnSide() ? 1 : 0;
    OpenWindow(partyWnd);
    return;
  }
  partyDtlWnd.OpenOn(parties, parties.front());
  partyDtlWnd.FollowHeldKeys();
}

int32_t Interface::OwnSide() const { return GetAlignSide(GetRule().GetGod(int32_t(LocalGod)).Align->value); }

// The rival is derived from the local god's Align, not from the number of LocalGod, and is
// returned as that god's ID.
int32_t Interface::RivalGod() const {
  Rule& rule = GetRule();
  return rule.GetRivalGodOfAlign(rule.GetGod(int32_t(LocalGod)).Align->value).ID->value;
}

void Interface::OnCommand(uint32_t id) {
  Rule& rule = GetRule();
  // Every command starts from an empty stack, ending the turn included, so windows opened from the
  // bar never pile up on older ones.
  CloseAllWindows();
  const auto listAreas = [&](auto& window) {
    std::vector<int32_t> areas;
    rule.ListValidAreas(areas);
    window.SetWndIdList(areas);
    OpenWindow(window);
  };
  // Own and rival lists share the same windows; only the side looked up and the Rival flag differ.
  const auto listSide = [&](auto& window, bool rival, bool parties) {
    const int32_t side = rival ? GetAlignSide(rule.GetGod(RivalGod()).Align->value) : OwnSide();
    std::vector<uint32_t> ids;
    if (parties)
      rule.ListPartiesOfSide(ids, side, false);
    else
      rule.ListHeroesOfSide(ids, side, false);
    window.SetWndIdList(ids);
    window.Rival = rival ? 1 : 0;
    OpenWindow(window);
  };
  switch (id) {
    case kAreaListButton:
      return listAreas(areaWnd);
    case kOwnPartiesButton:
      return listSide(partyWnd, false, true);
    case kOwnHeroesButton:
      return listSide(heroWnd, false, false);
    case kFacilitiesButton:
      return listAreas(facWnd);
    case kReportsButton:
      return OpenWindow(reportWnd);
    case kRivalPartiesButton:
      return listSide(partyWnd, true, true);
    case kRivalHeroesButton:
      return listSide(heroWnd, true, false);
    case kSysMenuButton:
      return OpenWindow(sysMenuWnd);
    case kEndTurnButton:
      return SetTurnEnded(true);
    default:
      return;
  }
}

void Interface::OnKey(int32_t key) {
  switch (uint32_t(key)) {
    case plat::kKeyEscape:
      return CloseAllWindows();
    case plat::kKeyLeft:
      // The map moves against the key: Left pushes the panel 32 pixels to the right, which brings
      // its western part into view.
      return ScrollMap(kKeyScroll, 0);
    case plat::kKeyUp:
      return ScrollMap(0, kKeyScroll);
    case plat::kKeyRight:
      return ScrollMap(-kKeyScroll, 0);
    case plat::kKeyDown:
      return ScrollMap(0, -kKeyScroll);
    default:
      return;
  }
}

void Interface::OnCharacter(int32_t character) {
  // Digits 1 to 8 stand for the buttons 117 to 124, so '3' gives 117 + 2 = 119. '9' is refused,
  // which leaves the end-turn button 125 without a digit key.
  if (character < '0' || character > '8') return;
  // Needed for '0', which does not pass through OnCommand; for the other digits OnCommand merely
  // finds the stack already empty.
  CloseAllWindows();
  if (character == '0') {
    heroMakWnd.OpenOn(0, 0);
    return;
  }
  OnCommand(kFirstCommand + uint32_t(character - '1'));
}

// Opening the window already on top refreshes it and adds no entry. Otherwise the covered window
// is closed on screen but keeps its place in the stack, so that CloseTopWindow can bring it back.
void Interface::OpenWindow(BaseWnd& window) {
  if (!WindowStack.empty() && WindowStack.back() == &window) {
    window.Refresh();
    return;
  }
  if (!WindowStack.empty()) {
    WindowStack.back()->ClosePopup();
    WindowStack.back()->Close();
  }
  window.Open(kWindowX, kWindowY);
  WindowStack.push_back(&window);
}

void Interface::CloseTopWindow() {
  if (WindowStack.empty()) return;
  WindowStack.back()->ClosePopup();
  WindowStack.back()->Close();
  WindowStack.pop_back();
  // The window below was closed when it was covered, so it has to be opened anew.
  if (!WindowStack.empty()) WindowStack.back()->Open(kWindowX, kWindowY);
}

void Interface::CloseAllWindows() {
  // Covered windows are closed a second time here, so Close must bear being called on a closed
  // window. Neither call may change WindowStack while this loop walks it.
  for (BaseWnd* window : WindowStack) {
    window->ClosePopup();
    window->Close();
  }
  WindowStack.clear();
}

void Interface::ScrollMap(int32_t dx, int32_t dy) {
  ZEVUI* map = MapPanel();
  if (!map) return;
  map->MoveTo(map->left + dx, map->top + dy);
  ClampMapView();
}

void Interface::ClampMapView() {
  ZEVUI* map = MapPanel();
  if (!map) return;
  const int32_t w = ClientWidth(), h = ClientHeight();
  // Each test reads the edges again after the move before it. With a client 800 wide and a map
  // 1000 wide at left -250, right is 750, so the map shifts by 50 to -200. On a map smaller than
  // the client the right and bottom tests win, as they come last.
  if (map->left > 0) map->MoveTo(0, map->top);
  if (map->right < w) map->MoveTo(map->left + (w - map->right), map->top);
  if (map->top > 0) map->MoveTo(map->left, 0);
  if (map->bottom < h) map->MoveTo(map->left, map->top + (h - map->bottom));
}

void Interface::EdgeScroll() {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  if (ZEVUI* map = MapPanel()) {
    int32_t x = 0, y = 0;
    PointerPos(x, y);
    const int32_t w = ClientWidth(), h = ClientHeight();
    // Only while the pointer is inside the window: one that has left it
    // does not keep the map moving.
    if (x >= 0 && x < w && y >= 0 && y < h) {
      // At a width of 800, x = 1 moves the map by +8 and x = 799 by -8; between the edge strips
      // the step is 0.
      const int32_t dx = x < kEdgeWidth ? kEdgeScroll : x > w - kEdgeWidth ? -kEdgeScroll : 0;
      const int32_t dy = y < kEdgeWidth ? kEdgeScroll : y > h - kEdgeWidth ? -kEdgeScroll : 0;
      map->MoveTo(map->left + dx, map->top + dy);
    }
    // Runs even when nothing scrolled, so the map also covers the client area again after a change
    // of its size.
    ClampMapView();
  }
  if (!ui.GetFocus())
    if (ZEVUI* messages = ui.FindUI(kMessages)) ui.SetFocus(messages);
}

void Interface::CenterMapOnArea(int32_t area) {
  Rule& rule = GetRule();
  ZEVUI* map = MapPanel();
  // The negative test must precede the cast, which would turn -1 into a huge index.
  if (!map || area < 0 || size_t(area) >= rule.areas.size()) return;
  const AreaRec& row = rule.areas[size_t(area)];
  const ZEVUI* chip = map->FindChildByData(uint32_t(row.ID->value));
  if (!chip) return;
  // Puts the chip's centre, shifted by the area's text offset, in the middle of the client area.
  // With a client width of 800, a chip from 900 to 1000 and an offset of 10, left becomes 400 -
  // 950 - 10 = -560. Near the map's border the clamp then pulls it off centre.
  map->MoveTo(ClientWidth() / 2 - (chip->left + chip->right) / 2 - row.TextOfsX->value,
              ClientHeight() / 2 - (chip->top + chip->bottom) / 2 - row.TextOfsY->value);
  ClampMapView();
}

// The plan is committed even if the button cannot be found. Passing false only enables the button
// again; it takes back no commit.
void Interface::SetTurnEnded(bool on) {
  if (on) session_.CommitPlan(int32_t(LocalGod));
  ZEVUI* bar = ZEVUIMng::GetInstance().FindUI(kCommandBar);
  ZEVUI* group = bar ? bar->FindChild(kCommandGroup) : nullptr;
  if (ZEVUI* button = group ? group->FindChild(kEndTurnButton) : nullptr) button->SetState(kUIDisabled, on);
}

void Interface::BuildReports() {
  // Replaces the earlier entries whole, but the titles are added to the message window, so a
  // second call posts them again.
  Reports = MakeReportEntries(GetRule(), int32_t(LocalGod));
  for (const ReportEntry& entry : Reports) ShowNotice(entry.title);
}

void Interface::ClearReports() { Reports.clear(); }

void Interface::ShowNotice(const std::string& line) {
  // Only the line is cut to 255 bytes; the prefix comes on top of that.
  const std::string text = FormatText(kTextNoticePrefix, ZEVAppDBAcs::GetInstance().SCEWORLD.Turn->value) +
                           CutToChars(line, kMaxNoticeBytes);
  // The count moves on only when the line was added, so a failed post leaves its number for the
  // next one.
  if (MessageLog::AddLine(NoticeCount, text)) ++NoticeCount;
}
