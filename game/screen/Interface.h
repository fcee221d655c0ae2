#pragma once
// The game scene's main screen: the map of area chips (cut from the source
// map and cached), the party markers and icons, the status, command, power,
// display-mode, message and warning panels, the stack of planning windows
// and the report entries of the last resolved turn. It owns the thirteen
// planning windows and the entries; the UIs belong to the UI manager (the
// scene's end closes them all). Everything it shows comes from the game
// session's rules and the resource tables.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVRect.h"
#include "game/screen/AreaDtlWnd.h"
#include "game/screen/AreaWnd.h"
#include "game/screen/FacWnd.h"
#include "game/screen/HeroDtlWnd.h"
#include "game/screen/HeroMakWnd.h"
#include "game/screen/HeroWnd.h"
#include "game/screen/MiracleWnd.h"
#include "game/screen/PartyDtlWnd.h"
#include "game/screen/PartyOrgWnd.h"
#include "game/screen/PartyWnd.h"
#include "game/screen/ReportDtlWnd.h"
#include "game/screen/ReportEntry.h"
#include "game/screen/ReportWnd.h"
#include "game/screen/SysMenuWnd.h"

struct AreaRec;
class GameSession;
class Rule;
class ZEVUI;

class Interface : public ZEVBase {
  // Bound before the windows, which reach the rules through it as they are
  // built (the hero sort popups hold the rule object).
  GameSession& session_;

 public:
  // Top-level UIs of the main screen (model number = ID of the top widget).
  enum : uint32_t {
    kMapPanel = 13,
    kWarning = 20,
    kMessages = 21,
    kMessageRow = 22,
    kStatusPanel = 23,
    kCommandBar = 24,
    kPowerPanel = 25,
    kModePanel = 26,
  };
  // Widgets of one area chip (IDs = model numbers).
  enum : uint32_t { kChip = 14, kChipLabel = 15, kMarker1 = 16, kMarker2 = 17, kMonsterIcon = 18, kItemIcon = 19 };
  // Where the planning windows open.
  static constexpr int32_t kWindowX = 0;
  static constexpr int32_t kWindowY = 52;
  static constexpr uint32_t kClickSound = 1;

  // Builds the map and opens the panels. The session's rule object must
  // hold the master tables; "DATA\tmp" must exist (the chip cache).
  explicit Interface(GameSession& session);
  // Deletes the report entries; closes no UI.
  ~Interface() override;
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  GameSession& Session() const { return session_; }
  Rule& GetRule() const;

  // Input: the open window sees every event first.
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2);

  // The window stack: only its top is open on screen, at (0, 52).
  void OpenWindow(BaseWnd& window);
  void CloseTopWindow();
  void CloseAllWindows();

  void ScrollMap(int32_t dx, int32_t dy);
  // Keeps the map panel covering the client area.
  void ClampMapView();
  // Every frame: scrolls at the edges of the window, and gives the message
  // window the focus when nothing has it, so keys reach the screen.
  void EdgeScroll();
  void CenterMapOnArea(int32_t area);

  // On commits the local god's plan first; the end-turn button is disabled
  // while the turn is ended.
  void SetTurnEnded(bool on);
  // Posts a finished line (never a format) to the message window, after
  // the turn's prefix; the window keeps the latest 40 lines.
  void ShowNotice(const std::string& line);

  // The turn's report records become the entries; every title is posted.
  void BuildReports();
  void ClearReports();

  void UpdateMapColor();
  void UpdateStatusPanel();
  void UpdatePowerPanel();
  void UpdateDisplayModeLabel();
  void UpdatePartyWarning();

  // The god played on this machine (1 or 2); set by the scene at once.
  uint32_t LocalGod = 0;
  // The area the planning windows work on.
  uint32_t SelectedArea = 0;
  // Lines posted to the message window so far.
  uint32_t NoticeCount = 0;
  // Per area index: bit 0 highlighted, bit 1 dimmed (the move popup's marks).
  std::array<uint32_t, 48> AreaFlags{};
  std::vector<ReportEntry> Reports;
  // The lines of the party warning indicator.
  std::string WarningText;
  // 0 side, 1 race, 2 ground, 3 scale, 4 secure.
  uint32_t DisplayMode = 0;
  // Open planning windows, the top last; not owned, repeats allowed.
  std::vector<BaseWnd*> WindowStack;

  AreaWnd areaWnd;
  AreaDtlWnd areaDtlWnd;
  HeroWnd heroWnd;
  HeroMakWnd heroMakWnd;
  HeroDtlWnd heroDtlWnd;
  PartyWnd partyWnd;
  PartyDtlWnd partyDtlWnd;
  PartyOrgWnd partyOrgWnd;
  FacWnd facWnd;
  ReportWnd reportWnd;
  ReportDtlWnd reportDtlWnd;
  MiracleWnd miracleWnd;
  SysMenuWnd sysMenuWnd;

 private:
  void BuildMap();
  void PlaceChip(ZEVUI& map, uint32_t chip, const ZEVRect& source, int32_t srcW, int32_t srcH);
  void OpenPanels();

  uint32_t ChipColor(const AreaRec& area, int32_t maxScale, int32_t maxSecure);
  void OnClick(const ZEVUI& ui);
  // False when the area is marked: the click does nothing.
  bool OnChipClick(uint32_t area);
  void OnMarkerClick(uint32_t area, int32_t side);
  void OnCommand(uint32_t id);
  void OnKey(int32_t key);
  void OnCharacter(int32_t character);
  // The side of the local god's Align, and the rival god's index.
  int32_t OwnSide() const;
  int32_t RivalGod() const;
};
