#pragma once
// The frame every planning window of the game screen shares: the popup the
// window has open, opening and closing its UI by its model number, and the
// conventions of the windows' refreshes and events (tips, right clicks,
// list-popup choices, questions, enabled buttons, gauges, list rows). A
// window is a thin controller over one UI: it finds its widgets by ID, keeps
// no rule data across frames (the shown hero, party or entry is looked up
// again every time) and changes the plan only through the rules' checks and
// operations.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"

class BasePopup;
class Interface;
class ListPopup;
class Rule;
class ZEVUI;
struct GodRec;
struct HeroData;
struct PartyData;

class BaseWnd : public ZEVBase {
 public:
  // The IDs of a window's common widgets, 0 where it has none: the
  // buttons' tips and the close button's click are the same in every
  // window, and a character typed into the name field refreshes it, so the
  // buttons that need a name follow it as it is typed.
  struct Buttons {
    uint32_t close = 0;
    uint32_t previous = 0;
    uint32_t next = 0;
    uint32_t sort = 0;
    uint32_t column = 0;
    uint32_t nameEdit = 0;
  };

  // The main screen owns the window and constructs it while it is being
  // constructed itself: only its session (bound first) may be used then.
  // modelNo is the UI model the window opens, whose top widget carries the
  // same number as its ID.
  BaseWnd(Interface& screen, uint32_t modelNo, const Buttons& buttons);
  ~BaseWnd() override = default;
  BaseWnd(const BaseWnd&) = delete;
  BaseWnd& operator=(const BaseWnd&) = delete;

  // Opens the UI (or takes the one already open), moves its left top corner
  // to (x, y) and refreshes.
  virtual void Open(int32_t x, int32_t y);
  // Closes the UI; its popup is left to the window stack and the window.
  virtual void Close();
  // Rebuilds every text, state bit and row of the open UI from the rules.
  virtual void Refresh() = 0;
  // Non-zero when the event is consumed. The pointer entering a widget and a
  // left click go to the handlers below after the common buttons; a right
  // click closes (OnRightClick).
  virtual int OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2);

  // Closes the popup that is open, then opens the given one at (x, y).
  void OpenPopup(int32_t x, int32_t y, BasePopup* popup);
  void ClosePopup();

  // The window's open UI, or null.
  ZEVUI* FindOpenUI() const;
  uint32_t ModelNo() const { return modelNo_; }

  // The open popup, null when none.
  BasePopup* Popup = nullptr;

 protected:
  enum : uint32_t { kSoundClick = 1, kSoundMove = 3, kSoundClose = 4 };
  // Tips every window shows on its buttons.
  enum : int32_t { kTipPrevious = 297, kTipNext = 298, kTipColumn = 299, kTipSort = 300, kTipClose = 301 };
  // The row of a list popup and the answers of a question.
  enum : uint32_t { kPopupRow = 28, kYes = 138, kNo = 139 };

  // The window's own widgets: the tip of the one the pointer entered, a
  // click (each plays its sound). 1 when handled; 0 lets the main screen
  // have the event.
  virtual int OnHover(const ZEVUI* ui);
  virtual int OnClick(ZEVUI* ui);

  Rule& GetRule() const;
  // The local god's row index, its row and its side.
  int32_t LocalGod() const;
  GodRec& LocalGodRec() const;
  int32_t LocalSide() const;

  // The hero or party of an ID while it is in play: a retired or fallen hero
  // and a disbanded party count as gone.
  HeroData* LivingHero(uint32_t id) const;
  PartyData* StandingParty(uint32_t id) const;

  // The tool tip's text (resource text 141).
  static std::string& Tip();
  // The tip becomes the resource text; 1 (the event is consumed).
  static int ShowTip(int32_t textNo);
  void PlaySound(uint32_t no) const;
  // Whether Ctrl, and Alt (or Shift, which window managers leave to the
  // program), are held at this moment.
  static bool CtrlHeld();
  static bool AltHeld();

  // The right click: the open popup closes, or else the window itself;
  // sound 4; 0, so the main screen sees the event too.
  int OnRightClick();
  // Where a popup opens beside a button: 16 pixels right of its right edge
  // and 16 below its top.
  static void PopupPosBeside(const ZEVUI* button, int32_t& x, int32_t& y);
  void OpenPopupBeside(const ZEVUI* button, BasePopup& popup);
  // A row taken from the open list popup: the popup keeps the value, the
  // window refreshes and the popup closes; sound 1; 1. Nothing (0) when the
  // popup is not the one open.
  int TakeListChoice(ListPopup& popup, uint32_t value);
  // A list window's sort and column buttons (sort null where there is
  // none): the popup opens beside its button and `kind` keeps which (0
  // sort, 1 column); a row of the open one is taken. 1 when the click was
  // one of these.
  int OnSortOrColumnClick(ZEVUI* ui, ListPopup* sort, ListPopup& column, uint32_t& kind);
  // A click on yes or no while the question is the popup open: it closes
  // and yes carries the action out; sound 1; 1. 0 for other clicks.
  int OnAnswer(const ZEVUI* ui, const BasePopup& question, const std::function<void()>& yes);
  // Steps the shown ID through the list (wrapping at both ends) and
  // refreshes; false when the list is empty or lacks the shown ID.
  template <class Id>
  bool Browse(const std::vector<Id>& list, Id& shown, int32_t step);

  // Row `index` of a master table when it lies in the table and is in play.
  template <class Table>
  static auto InPlayRow(Table& table, int64_t index) -> decltype(&table[0]);

 public:
  // Widget helpers (the set-up scene uses them too); each takes a null
  // widget and then does nothing.
  static ZEVUI* Child(const ZEVUI* parent, uint32_t id);
  // Depth first below the root, not into lists: for the widgets found by
  // their ID alone, which are unique in a window.
  static ZEVUI* FindDeep(const ZEVUI* root, uint32_t id);
  static void SetText(ZEVUI* widget, const std::string& text);
  static void SetTextNo(ZEVUI* label, uint32_t textNo);
  static void SetDisabled(ZEVUI* widget, bool disabled);
  // Text inside a row lets the pointer through to the row's own widget.
  static void ClearHit(ZEVUI* widget);
  static void SetUserData(ZEVUI* widget, uint32_t value);

 protected:
  // A box in the colour of a god: left top with alpha 0xA0, the other
  // corners transparent.
  static void SetGodColors(ZEVUI* box, uint32_t color);
  // The bar `barId` inside the gauge frame as an alignment or value gauge;
  // it keeps its bottom and reaches up to the frame's inset at the full
  // value.
  void AlignGauge(const ZEVUI* frame, uint32_t barId, int32_t align);
  void ValueGauge(const ZEVUI* frame, uint32_t barId, int32_t value, int32_t max);

  // Rows of a list (a null list skips all three): the old rows of the given
  // models close, new ones are added below the last, and the list is laid
  // out once they are all there. The scroll position stays where the
  // player left it, pulled back only when fewer rows remain.
  static void ClearRows(ZEVUI* list, std::initializer_list<uint32_t> rowModels);
  static ZEVUI* AddRow(ZEVUI* list, uint32_t rowModel);
  static void FinishRows(ZEVUI* list);

  Interface& screen_;

 private:
  // The tip of a common button; 0 for other widgets.
  int CommonTip(uint32_t id) const;

  uint32_t modelNo_;
  Buttons buttons_;
};

template <class Table>
auto BaseWnd::InPlayRow(Table& table, int64_t index) -> decltype(&table[0]) {
  if (index < 0 || uint64_t(index) >= table.size() || !table[size_t(index)].InPlay()) return nullptr;
  return &table[size_t(index)];
}

template <class Id>
bool BaseWnd::Browse(const std::vector<Id>& list, Id& shown, int32_t step) {
  const auto n = int64_t(list.size());
  for (int64_t i = 0; i < n; ++i) {
    if (list[size_t(i)] != shown) continue;
    shown = list[size_t((i + step + n) % n)];
    Refresh();
    return true;
  }
  return false;
}
