/*
 * Builds the fixed part of the game screen and owns the windows that open over it. The constructor
 * first lays out the map, one chip per area with its label, party markers and icons, and then
 * opens the surrounding panels and fits them to the client size. Chips and marks copy their class
 * data from numbered UI models, and the area table supplies names, colours and offsets.
 */
#include "game/screen/Interface.h"

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/ui/ZEVUIBmpBtn.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/GameSession.h"
#include "game/rules/Rule.h"
#include "game/screen/MapChips.h"
#include "game/screen/OutlinedText.h"
#include "game/screen/ScreenGeometry.h"

namespace {

constexpr uint32_t kFirstChipTexture = 6;
constexpr uint32_t kFirstChipPict = 45;
constexpr uint32_t kFirstChipOverPict = 94;

// The template of a chip part: the model of that number as the class the
// part is made of.
template <class Widget>
const Widget& Template(uint32_t model) {
  // The cast gives null both for a missing model and for one of another class, so either stops
  // here with the model's number.
  const auto* widget = dynamic_cast<const Widget*>(ZEVUIMng::GetInstance().GetModel(model));
  if (!widget) ZEV_THROW(kExcMalformed, "UIモデルの種別が不正(model=%u)", model);
  return *widget;
}

// A party marker of chip i: its own picture parts, the shared mask.
ZEVUI* NewMarker(uint32_t model, uint32_t i) {
  const auto& t = Template<ZEVUIBmpBtn>(model);
  return new ZEVUIBmpBtn({0, 0, t.Width(), t.Height()}, t.ID, t.DesignNo, t.GLayerNo, t.PictNo + i, t.BitmapNo,
                         t.OverPictNo + i);
}

ZEVUI* NewIcon(uint32_t model) {
  const auto& t = Template<ZEVUIImage>(model);
  return new ZEVUIImage({0, 0, t.Width(), t.Height()}, t.ID, t.DesignNo, t.GLayerNo, t.PictNo);
}

void MoveBy(ZEVUI& widget, int32_t dx, int32_t dy) { widget.MoveTo(widget.left + dx, widget.top + dy); }

// Centred in a parent of the given size, hidden and not hit-testable, then
// moved by the area's offsets.
void PlaceMark(ZEVUI& mark, int32_t parentW, int32_t parentH, int32_t dx, int32_t dy) {
  // A mark 20 wide in a chip 100 wide starts at 40, and an offset of -5 then moves it to 35.
  mark.MoveTo(parentW / 2 - mark.Width() / 2, parentH / 2 - mark.Height() / 2);
  mark.SetState(kUIHitTest | kUIVisible, false);
  MoveBy(mark, dx, dy);
}

// Sets both edges before telling the widget, so OnResize sees the final width. Top and bottom stay
// as they are.
void Resize(ZEVUI& widget, int32_t left, int32_t right) {
  widget.left = left;
  widget.right = right;
  widget.OnResize();
}

// Accepts null, so lookups of optional children can be passed in directly.
void CentreOn(ZEVUI* widget, int32_t x) {
  if (widget) widget->MoveTo(x - widget->Width() / 2, widget->top);
}

}  // namespace

// HeroWnd's constructor already calls GetRule, which reads session_, so session_ must be
// initialised before the windows. Members are initialised in the order the class declares them,
// not in the order written here.
Interface::Interface(GameSession& session)
    : session_(session),
      areaWnd(*this),
      areaDtlWnd(*this),
      heroWnd(*this),
      heroMakWnd(*this),
      heroDtlWnd(*this),
      partyWnd(*this),
      partyDtlWnd(*this),
      partyOrgWnd(*this),
      facWnd(*this),
      reportWnd(*this),
      reportDtlWnd(*this),
      miracleWnd(*this),
      sysMenuWnd(*this) {
  BuildMap();
  OpenPanels();
}

// This body runs before the members are destroyed, so the reports and the window stack are emptied
// while the windows still exist.
Interface::~Interface() {
  ClearReports();
  WindowStack.clear();
}

Rule& Interface::GetRule() const { return session_.GetRule(); }

void Interface::BuildMap() {
  ZEVUI& map = *ZEVUIMng::GetInstance().OpenUI(kMapPanel);
  const MapChips chips;
  for (size_t i = 0; i < chips.Chips().size(); ++i) {
    ZEVGraphic::GetInstance().GetTexture(kFirstChipTexture + uint32_t(i))->Load();
    // Chip 0 belongs to area row 1, as row 0 has no chip. The range is tested first, because the
    // check after it indexes the table.
    const auto areaIndex = int32_t(i + 1);
    if (areaIndex >= int32_t(GetRule().areas.size())) ZEV_THROW(kExcMalformed, "不正なマップチップ(%d)", areaIndex);
    if (!GetRule().areas[i + 1].InPlay()) ZEV_THROW(kExcMalformed, "無効なマップデータを参照(%d)", areaIndex);
    PlaceChip(map, uint32_t(i), chips.Chips()[i].rect, chips.SourceWidth(), chips.SourceHeight());
  }
}

void Interface::PlaceChip(ZEVUI& map, uint32_t i, const ZEVRect& src, int32_t srcW, int32_t srcH) {
  const AreaRec& area = GetRule().areas[i + 1];
  const auto areaId = uint32_t(area.ID->value);
  ZEVRscMng& rsc = ZEVRscMng::GetInstance();
  ZEVRscPict& pict = rsc.GetPict(kFirstChipPict + i);
  ZEVRscPict& over = rsc.GetPict(kFirstChipOverPict + i);
  // The pictures keep the source size, while the chip widget below is laid out at twice that size.
  pict.Width = over.Width = uint32_t(src.right - src.left);
  pict.Height = over.Height = uint32_t(src.bottom - src.top);
  pict.Color = uint32_t(area.Color->value);

  // Centres the doubled map: half the panel minus half of twice the source width is map.Width() /
  // 2 - srcW. With a panel 800 wide and a source 300 wide, ox is 100, and a chip from 10 to 60
  // lands at 120 to 220.
  const int32_t ox = map.Width() / 2 - srcW, oy = map.Height() / 2 - srcH;
  const ZEVRect rect{2 * src.left + ox, 2 * src.top + oy, 2 * src.right + ox, 2 * src.bottom + oy};
  const auto& chipModel = Template<ZEVUIBmpBtn>(kChip);
  auto* chip = map.AddChild(new ZEVUIBmpBtn(rect, chipModel.ID, chipModel.DesignNo, chipModel.GLayerNo,
                                            chipModel.PictNo + i, chipModel.BitmapNo + i, chipModel.OverPictNo + i),
                            areaId);
  const int32_t w2 = chip->Width(), h2 = chip->Height();

  const auto& labelModel = Template<ZEVUIText>(kChipLabel);
  ZEVUI* label = chip->AddChild(new OutlinedText({0, 0, w2, h2}, labelModel.ID, labelModel.DesignNo,
                                                 labelModel.GLayerNo, *area.Name, labelModel.Color),
                                0);
  // The label covers the whole chip, so it must not take the hits meant for the chip beneath it.
  label->SetState(kUIHitTest, false);
  MoveBy(*label, area.TextOfsX->value, area.TextOfsY->value);

  const struct {
    uint32_t model;
    const ZEVDBRecordNumber *dx, *dy;
  } marks[] = {{kMarker1, area.PtWOfsX, area.PtWOfsY},
               {kMarker2, area.PtBOfsX, area.PtBOfsY},
               {kMonsterIcon, area.MonsOfsX, area.MonsOfsY},
               {kItemIcon, area.ItemOfsX, area.ItemOfsY}};
  for (const auto& mark : marks) {
    const bool marker = mark.model == kMarker1 || mark.model == kMarker2;
    // Party markers are made per chip and carry the area's ID like the chip itself; the two icons
    // look the same on every chip and carry 0.
    ZEVUI* widget = chip->AddChild(marker ? NewMarker(mark.model, i) : NewIcon(mark.model), marker ? areaId : 0);
    PlaceMark(*widget, w2, h2, mark.dx->value, mark.dy->value);
  }
}

// Widths come from the client area, so the panels are stretched or moved after opening. The status
// bar is split at the middle: at a width of 1280 the own half ends at 640 with its centred part at
// 320, and the rival's part is centred at 960.
void Interface::OpenPanels() {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  const int32_t w = ClientWidth(), h = ClientHeight();

  ZEVUI& status = *ui.OpenUI(kStatusPanel);
  Resize(status, status.left, w);
  if (ZEVUI* bar = status.FindChild(97)) {
    Resize(*bar, bar->left, w);
    CentreOn(bar->FindChild(98), w / 2);
    if (ZEVUI* own = bar->FindChild(114)) Resize(*own, own->left, w / 2);
    CentreOn(bar->FindChild(100), w / 2 / 2);
    if (ZEVUI* rival = bar->FindChild(115)) {
      // The left edge goes to the middle first; the second call keeps it and ends the widget 2
      // short of the client's right edge.
      Resize(*rival, w / 2, rival->right);
      Resize(*rival, rival->left, w - 2);
    }
    CentreOn(bar->FindChild(107), (w / 2 + w) / 2);
  }
  ui.OpenUI(kCommandBar);
  CentreOn(ui.OpenUI(kPowerPanel), w / 2);
  ZEVUI& mode = *ui.OpenUI(kModePanel);
  mode.MoveTo(w - mode.Width(), mode.top);
  ZEVUI& messages = *ui.OpenUI(kMessages);
  Resize(messages, messages.left, w);
  // Placed by its height so that its lower edge meets the bottom of the client area.
  messages.MoveTo(messages.left, h - messages.Height());
  ui.OpenUI(kWarning);
  UpdateDisplayModeLabel();
}
