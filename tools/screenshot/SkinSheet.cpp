/*
 * Lays out one page of sample widgets under a single root UI, looking up designs, layers and
 * pictures by name in the resource data. Open checks the page name, loads textures, opens the root
 * and makes a short-lived SkinSheet whose page methods add widgets; the widgets stay under the
 * root after the sheet object is gone. The design list, the window layer and the running widget id
 * and text buffer number are shared by the page methods. Record numbers are positions counted from
 * 1, so 0 stands for a name that was not found.
 */
#include "tools/screenshot/SkinSheet.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVRscReader.h"
#include "engine/graphics/ZEVTexture.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUIBox.h"
#include "engine/ui/ZEVUIButton.h"
#include "engine/ui/ZEVUICheck.h"
#include "engine/ui/ZEVUIEdit.h"
#include "engine/ui/ZEVUIFrame.h"
#include "engine/ui/ZEVUIImage.h"
#include "engine/ui/ZEVUIImage3D.h"
#include "engine/ui/ZEVUILabel.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"

namespace {

// Text buffers the sheet writes its captions into (the popup rows').
constexpr uint32_t kFirstBuffer = 148;
// Inclusive, so the sheet has 33 buffers, one for each different caption.
constexpr uint32_t kLastBuffer = 180;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kInk = 0xFF2A1A08;
constexpr uint32_t kGold = 0xFFF2D684;
constexpr uint32_t kPale = 0xFFB8C4E0;

// The part after the member's "Xnnn_" prefix: the name the source gave.
std::string SourceName(const std::string& member) {
  // Without a dot or an underscore rfind and find give npos, and npos + 1 is 0, so the whole
  // string is kept. Only the first underscore cuts: "UIDesign.X012_text_small" gives "text_small".
  const std::string leaf = member.substr(member.rfind('.') + 1);
  return leaf.substr(leaf.find('_') + 1);
}

const char* const kSample = "光と闇の神々 Tarvo 0123";

}  // namespace

bool SkinSheet::Open(const std::string& page) {
  const bool model = page.rfind("model ", 0) == 0;
  // An unknown page is turned down before textures are loaded or a UI is opened.
  if (page != "controls" && page != "texts" && page != "title" && !model) return false;
  // The game scene's textures: the sheet shows their pictures too.
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  for (uint32_t no = 1; no < graphic.GetTextureCount(); ++no) {
    ZEVTexture* t = graphic.GetTexture(no);
    if (t->GetFileName().rfind("DATA\\tmp\\", 0) != 0) t->Load();
  }
  ZEVUI* root = ZEVUIMng::GetInstance().OpenUI(0);
  root->SetRect({0, 0, ZEVWindow::GetInstance().GetWidth(), ZEVWindow::GetInstance().GetHeight()});
  SkinSheet sheet(root);
  if (model) {
    sheet.Backdrop();
    // The model number starts after the six characters of "model ". atoi gives 0 for text that is
    // no number, which Model refuses. Returning here skips the loop below, so a model page keeps
    // its hit testing.
    return sheet.Model(uint32_t(std::atoi(page.c_str() + 6)));
  }
  if (page == "title") {
    sheet.Title();
  } else {
    sheet.Backdrop();
    if (page == "controls")
      sheet.Controls();
    else
      sheet.Texts();
  }
  // Nothing but the sheet itself answers the pointer, so the states shown
  // are the ones set here.
  for (ZEVUI* w : root->GetChildren()) w->SetState(kUIHitTest, false);
  return true;
}

// Designs and Level are static, so they can run here while the members are still being set up.
SkinSheet::SkinSheet(ZEVUI* root)
    : root_(root), designs_(Designs()), layer_(Level("window")), nextText_(kFirstBuffer) {}

// The counter goes up before the record is stored, so the first design is number 1. These numbers
// go straight to the widgets, so the list must keep the order in which the members are visited.
std::vector<SkinSheet::Design> SkinSheet::Designs() {
  std::vector<Design> designs;
  uint32_t number = 0;
  ZEVRscReader::ForEachMember("UIDesign", [&](const std::string& member) {
    designs.push_back({++number, member, SourceName(member), ZEVRscReader::String(member, "Type")});
  });
  return designs;
}

// The position of the first GLayer member with this name, counted from 1, or 0 when there is none.
// Callers add to it: if "window" were the third member, layer_ would be 3, its sprites would go to
// 4 and its texts to 5.
uint32_t SkinSheet::Level(const std::string& name) {
  uint32_t layer = 0, found = 0;
  ZEVRscReader::ForEachMember("GLayer", [&](const std::string& member) {
    ++layer;
    if (!found && SourceName(member) == name) found = layer;
  });
  return found;
}

uint32_t SkinSheet::DesignNamed(const std::string& name) const {
  for (const Design& d : designs_)
    if (d.name == name) return d.number;
  return 0;
}

// Gives the number of a buffer holding the text. A text already written by this sheet is found
// again, so the four states of a button share one buffer. Once buffer 180 is used, a new text gets
// 0, the number also passed for widgets without a caption.
uint32_t SkinSheet::Caption(const std::string& text) {
  ZEVRscMng& rsc = ZEVRscMng::GetInstance();
  for (uint32_t no = kFirstBuffer; no < nextText_; ++no)
    if (rsc.GetText(no) == text) return no;
  if (nextText_ > kLastBuffer) return 0;
  // GetText hands out the buffer itself, so the assignment replaces what it held.
  rsc.GetText(nextText_) = text;
  return nextText_++;
}

// Returns what AddChild returns, so that a caller can hang further widgets under the new one.
ZEVUI* SkinSheet::Add(ZEVUI* parent, ZEVUI* widget) { return parent->AddChild(widget, 0); }

void SkinSheet::Name(int32_t x, int32_t y, const std::string& text) {
  Add(root_, new ZEVUIText({x, y, x + 200, y + 14}, nextId_++, DesignNamed("text_small"), layer_ + 2, text, kPale));
}

// The picture's position among the Pict members, from 1; the first match wins and 0 means none.
// The count is held inside the lambda by value, which is why the lambda has to be mutable.
uint32_t SkinSheet::PictNamed(const std::string& name) {
  uint32_t found = 0;
  ZEVRscReader::ForEachMember("Pict", [&, n = 0u](const std::string& member) mutable {
    ++n;
    if (!found && SourceName(member) == name) found = n;
  });
  return found;
}

void SkinSheet::Backdrop() {
  Add(root_, new ZEVUIImage3D(root_->GetRect(), nextId_++, DesignNamed("image3d"), Level("map"), PictNamed("sea")));
}

bool SkinSheet::Model(uint32_t modelNo) {
  // As a planning window opens: below the status bar, its texts as the
  // data gives them (the game fills the rest when it refreshes).
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  // Number 0 is the UI Open has already used as the root. A negative number turns into a huge
  // unsigned one, so "model -1" is refused by the upper bound.
  if (modelNo == 0 || modelNo >= ui.GetModelCount()) return false;
  ZEVUI* w = ui.OpenUI(modelNo);
  w->MoveTo(0, 52);
  return true;
}

void SkinSheet::Title() {
  // The title art as a title screen lays it out: the backdrop filling the
  // window (its middle 800 x 600 in the small one, shown framed here) and
  // the name above the middle.
  const uint32_t image = DesignNamed("image"), sprite = Level("map") + 1;
  Add(root_, new ZEVUIImage({0, 0, 1024, 768}, nextId_++, image, sprite, PictNamed("title_backdrop")));
  Add(root_, new ZEVUIImage({0, 100, 1024, 356}, nextId_++, image, Level("panel") + 1, PictNamed("title_logo")));
  // An 800 x 600 area centred in 1024 x 768: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
  Add(root_, new ZEVUIFrame({112, 84, 912, 684}, nextId_++, DesignNamed("frame_group"), layer_));
  Name(116, 668, "800 x 600");
}

// Each part returns the y where it ends and the next one is placed from it, so the calls must keep
// this order.
void SkinSheet::Controls() {
  Add(root_, new ZEVUIText({16, 6, 600, 34}, nextId_++, DesignNamed("text_large"), layer_ + 2,
                           "スキン見本：操作部品（通常・選択・押下・無効）", kGold));
  const int32_t framesEnd = Frames();
  // The second frame column ends at 176 + 150 = 326, so this clears it.
  const int32_t left = 352;
  const int32_t statesEnd = Checks(left, ButtonsAndEdits(left));
  // The 24 leave room for the list names, which are written 16 above the lists.
  const int32_t listsTop = std::max(statesEnd, framesEnd) + 24;
  Lists(listsTop);
  // The lists are 140 high, which leaves a gap of 20.
  GaugesAndPictures(listsTop + 160);
}

int32_t SkinSheet::Frames() {
  const uint32_t font = layer_ + 2;
  int32_t x = 16, y = 44;
  for (const Design& d : designs_) {
    if (d.type != "FRAME") continue;
    Add(root_, new ZEVUIFrame({x, y, x + 150, y + 48}, nextId_++, d.number, layer_));
    Name(x + 2, y + 49, d.name);
    // Gold grounds take dark ink, the others light texts.
    const bool gold = d.name == "frame_heading";
    Add(root_, new ZEVUIText({x + 16, y + 8, x + 134, y + 40}, nextId_++, DesignNamed("text_body_center"), font,
                             "地域一覧", gold ? kInk : kWhite));
    // Switches between the two columns; y moves on only when the left one comes round again.
    x = x == 16 ? 176 : 16;
    if (x == 16) y += 66;
  }
  // With an odd number of frames the last row is half full and still has to be counted: three
  // frames stop at x = 176, y = 110 and return 176.
  return y + (x == 16 ? 0 : 66);
}

int32_t SkinSheet::ButtonsAndEdits(int32_t left) {
  const uint32_t font = layer_ + 2;
  int32_t y = 44;
  const char* states[] = {"通常", "選択", "押下", "無効"};
  for (int k = 0; k < 4; ++k)
    Add(root_, new ZEVUIText({left + 120 + k * 124, y, left + 236 + k * 124, y + 18}, nextId_++,
                             DesignNamed("text_body"), font, states[k], kGold));
  y += 22;
  for (const Design& d : designs_) {
    if (d.type != "BUTTON" && d.type != "EDIT") continue;
    // The height, and the width of small designs, come from the picture the design names.
    const ZEVRscPict& pict = ZEVRscMng::GetInstance().GetPict(uint32_t(ZEVRscReader::Number(d.member, "PictNo")));
    int32_t w = int32_t(pict.Width), h = int32_t(pict.Height);
    // Wider designs are all drawn 112 wide to fit the columns, which are 124 apart. Those under 32
    // keep their size, and a button that narrow gets no caption unless it is the tip.
    if (w >= 32) w = 112;
    if (d.name == "tip") h = 44;
    const bool pale = d.name.find("row") != std::string::npos || d.name == "tip";
    const uint32_t text = d.name == "tip"    ? Caption("ヒント\n二行目")
                          : d.type == "EDIT" ? Caption("名前を入力")
                          : w < 32           ? 0
                                             : Caption("決定 OK");
    Name(left, y + h / 2 - 7, d.name);
    for (int k = 0; k < 4; ++k) {
      const int32_t bx = left + 120 + k * 124;
      ZEVUI* b = d.type == "EDIT" ? static_cast<ZEVUI*>(new ZEVUIEdit({bx, y, bx + w, y + h}, nextId_++, d.number,
                                                                      layer_, font, text, pale ? kWhite : kInk))
                                  : new ZEVUIButton({bx, y, bx + w, y + h}, nextId_++, d.number, layer_, font, text,
                                                    pale ? kWhite : kInk);
      Add(root_, b);
      // k follows the order of the headings above: 0 is left alone, 1 hovered, 2 pressed, 3
      // disabled. The pressed one is hovered as well, as it is under a real pointer.
      if (k == 1) b->SetState(kUIHover, true);
      if (k == 2) b->SetState(kUIHover | kUILPressed, true);
      if (k == 3) b->SetState(kUIDisabled, true);
      // An edit box shows its caret while it has the focus.
      if (k == 2 && d.type == "EDIT") b->SetState(kUIFocused, true);
    }
    y += h + 10;
  }
  return y;
}

int32_t SkinSheet::Checks(int32_t left, int32_t y) {
  const uint32_t font = layer_ + 2;
  for (const Design& d : designs_) {
    if (d.type != "CHECK") continue;
    Name(left, y + 1, d.name);
    for (int k = 0; k < 3; ++k) {
      const int32_t bx = left + 120 + k * 124;
      auto* c =
          new ZEVUICheck({bx, y, bx + 120, y + 18}, nextId_++, d.number, layer_ + 1, font, Caption("自動移動"), kWhite);
      Add(root_, c);
      // Column 1 is the checked one; the disabled box in column 2 stays unchecked.
      c->Checked = k == 1;
      if (k == 2) c->SetState(kUIDisabled, true);
    }
    y += 26;
  }
  return y;
}

void SkinSheet::Lists(int32_t y) {
  const uint32_t font = layer_ + 2;
  const uint32_t row = DesignNamed("row");
  int32_t lx = 16;
  for (const Design& d : designs_) {
    if (d.type != "LIST") continue;
    // At 22 a row, 12 rows need 264 and overflow the 140 high list, while 3 need 66 and fit.
    for (int rows : {12, 3}) {
      Name(lx, y - 16, d.name + (rows > 3 ? " (scrolls)" : ""));
      auto* list =
          static_cast<ZEVUIList*>(Add(root_, new ZEVUIList({lx, y, lx + 300, y + 140}, nextId_++, d.number, layer_)));
      for (int r = 0; r < rows; ++r) {
        // The row has no caption of its own; its label is a child text holding its string, so the
        // many different labels use up no text buffers.
        ZEVUI* line = Add(list, new ZEVUIButton({0, 0, 296, 22}, nextId_++, row, layer_, font, 0, kWhite));
        const std::string label = "英雄" + std::to_string(r + 1) + "  Lv" + std::to_string(3 + r * 2);
        Add(line, new ZEVUIText({6, 0, 280, 22}, nextId_++, DesignNamed("text_body"), font, label,
                                r % 3 == 1 ? kGold : kWhite));
        if (r == 1) line->SetState(kUIHover, true);
      }
      // The rows were all made at the same rectangle, so this has to follow the last of them.
      list->Relayout();
      lx += 320;
    }
  }
}

void SkinSheet::GaugesAndPictures(int32_t y) {
  const uint32_t gauge = DesignNamed("gauge"), box = DesignNamed("box"), image3d = DesignNamed("image3d");
  Name(16, y, "gauge + box / image3d");
  ZEVUI* g1 = Add(root_, new ZEVUIFrame({16, y + 16, 216, y + 32}, nextId_++, gauge, layer_));
  Add(g1, new ZEVUIBox({4, 4, 120, 12}, nextId_++, box, layer_,
                       UIColorSet{{0xFFF6E08A, 0xFFF0C050, 0xFFC89A2A, 0xFFB07A1A}}));
  ZEVUI* g2 = Add(root_, new ZEVUIFrame({16, y + 40, 216, y + 56}, nextId_++, gauge, layer_));
  uint32_t n = 0, light = 0, dark = 0;
  std::vector<uint32_t> icons;
  // One pass finds both gauge pictures and the pictures for the row on the right. The prefixes
  // start with different letters, so a picture is listed at most once.
  ZEVRscReader::ForEachMember("Pict", [&](const std::string& member) {
    const std::string name = SourceName(member);
    ++n;
    if (name == "gauge_light") light = n;
    if (name == "gauge_dark") dark = n;
    for (const char* kind : {"icon_", "small_", "marker_", "emblem_", "warning"})
      if (name.rfind(kind, 0) == 0) icons.push_back(n);
  });
  // The light part ends at x = 96, where the dark part begins; both are relative to the trough.
  Add(g2, new ZEVUIImage3D({4, 4, 96, 12}, nextId_++, image3d, layer_, light));
  Add(g2, new ZEVUIImage3D({96, 4, 160, 12}, nextId_++, image3d, layer_, dark));
  int32_t ix = 240;
  Name(ix, y, "image (icons, markers, emblems)");
  for (uint32_t pict : icons) {
    const ZEVRscPict& p = ZEVRscMng::GetInstance().GetPict(pict);
    Add(root_, new ZEVUIImage({ix, y + 16, ix + int32_t(p.Width), y + 16 + int32_t(p.Height)}, nextId_++,
                              DesignNamed("image"), layer_ + 1, pict));
    ix += int32_t(p.Width) + 6;
  }
}

void SkinSheet::Texts() {
  const uint32_t font = layer_ + 2;
  Add(root_, new ZEVUIText({16, 6, 600, 34}, nextId_++, DesignNamed("text_large"), font,
                           "スキン見本：文字（書体・揃え・色）", kGold));
  const uint32_t inset = DesignNamed("frame_inset");
  int32_t y[2] = {44, 44};
  for (const Design& d : designs_) {
    if (d.type != "TEXT" && d.type != "LABEL") continue;
    // Texts go to the left column and labels to the right, each with its own running y.
    const int col = d.type == "TEXT" ? 0 : 1;
    const int32_t x = 16 + col * 504;
    const bool tall = d.name.find("wrap") != std::string::npos || d.name.find("block") != std::string::npos;
    const bool title = d.name.find("title") != std::string::npos;
    // The tests run in order, so a wrapping or block design is 56 high even if its name also has
    // "title" or "large" in it.
    const int32_t h = tall ? 56 : title ? 44 : d.name.find("large") != std::string::npos ? 28 : 22;
    Name(x, y[col] + h / 2 - 7, d.name);
    ZEVUI* frame = Add(root_, new ZEVUIFrame({x + 140, y[col], x + 490, y[col] + h}, nextId_++, inset, layer_));
    const bool block = d.name.find("block") != std::string::npos;
    const std::string text = block  ? "地名の一行目\n二行目"
                             : tall ? "長い文は枠の幅で折り返す。Words wrap at the edge of the box."
                                    : kSample;
    // Relative to the frame, which is 350 wide, so 4 are left free on both sides.
    const ZEVRect r{4, 2, 346, h - 2};
    // A text widget takes the string itself, a label the number of a text buffer, hence the
    // Caption call.
    if (d.type == "TEXT")
      Add(frame, new ZEVUIText(r, nextId_++, d.number, font, title ? "タルヴォ戦記" : text, kWhite));
    else
      Add(frame, new ZEVUILabel(r, nextId_++, d.number, font, Caption(title ? "タルヴォ戦記" : text), kWhite));
    y[col] += h + 6;
  }
  // Colours the screens use, in every font.
  const uint32_t colors[] = {kWhite, kGold, 0xFFFFFF40, 0xFFFF6060, 0xFF40FFFF, 0xFF80FF80, 0xFFFFB0E0, kPale};
  int32_t top = std::max(y[0], y[1]) + 8;
  for (const char* name : {"text_small", "text_body", "text_bold", "text_large"}) {
    const uint32_t design = DesignNamed(name);
    const int32_t h = std::string(name) == "text_large" ? 24 : 20;
    // Eight is the length of colors, and eight columns of 124 from x = 16 end at 1008.
    for (int k = 0; k < 8; ++k) {
      const int32_t x = 16 + k * 124;
      Add(root_, new ZEVUIText({x, top, x + 124, top + h}, nextId_++, design, font, "光と闇", colors[k]));
    }
    top += h + 2;
  }
}
