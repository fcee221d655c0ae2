/*
 * Copies the resource data base into plain trees of named numbers and texts, then looks for
 * references and sizes that would go wrong once the game draws its widgets. The constructor takes
 * the tables in; Tables() then runs the checks, where Textures() must come before Pictures()
 * because it fills the sizes Pictures() indexes. StartUpTexturesOnly() and WidgetTable() test the
 * same trees against a scene's models and against a list of widget paths. Numbers in the data
 * count from 1, so entry n is element n - 1 of its table. Each broken rule adds a line to faults_,
 * and Report() joins them.
 */
#include "tests/data/ResourceLint.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "platform/common/Files.h"
#include "platform/common/GfxTextLayout.h"
#include "platform/common/GfxTypes.h"
#include "platform/image/ImageLoader.h"
#include "tools/datagen/UiClasses.h"

namespace {

// Texts the program writes at run time: the tip, the typed buffers and the
// popup rows.
bool IsBuffer(int32_t textNo) { return textNo >= 141 && textNo <= 180; }

std::string N(int64_t n) { return std::to_string(n); }

std::string ReadBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian number of at most 4 bytes. Bytes past the end count as 0 instead of being
// read: 08 00 gives 8, and so does a lone 08 at the end.
uint32_t Le(const std::string& b, size_t at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes && at + i < b.size(); ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return v;
}

}  // namespace

// A missing key reads as 0, the same as a stored 0; code that must tell them apart asks
// num.count() first.
int32_t ResourceLint::Node::Num(const std::string& key) const {
  auto it = num.find(key);
  return it == num.end() ? 0 : it->second;
}

std::string ResourceLint::Node::Str(const std::string& key) const {
  auto it = str.find(key);
  return it == str.end() ? "" : it->second;
}

ResourceLint::ResourceLint(ZEVDBMng& db, const std::string& gameDir, const std::string& file)
    : db_(db), gameDir_(gameDir), file_(file) {
  if (auto* t = db_.FindRecordAs<ZEVDBRecordStringArray>("resourcedb.Text", false)) texts_ = *t;
  picts_ = Table("Pict");
  bitmaps_ = Table("Bitmap");
  layers_ = Table("GLayer");
  fonts_ = Table("Font");
  textures_ = Table("Texture");
  designs_ = Table("UIDesign");
  models_ = Table("UIModel");
  sets_ = Table("UIOpenSet");
}

// Copies a directory with the directories below it. Only numbers, texts, number arrays and
// directories are taken; children keep their order in the data, which matters where the first
// widget with an ID wins.
ResourceLint::Node ResourceLint::Read(uint32_t recordNo) const {
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db_.GetRecord(recordNo, ZEV_DBREC_DIRECTORY, true));
  Node node;
  node.member = dir->FullName();
  for (uint32_t no : *dir) {
    ZEVDBRecord* r = db_.GetRecord(no, 0, true);
    const std::string key(r->ShortName());
    if (r->kind == ZEV_DBREC_NUMBER) node.num[key] = static_cast<ZEVDBRecordNumber*>(r)->value;
    if (r->kind == ZEV_DBREC_STRING) node.str[key] = *static_cast<ZEVDBRecordString*>(r);
    if (r->kind == ZEV_DBREC_NUMBERARRAY) {
      const auto& values = *static_cast<ZEVDBRecordNumberArray*>(r);
      // Arrays are flattened into single keys: Model = {4, 7} becomes Model[0] = 4, Model[1] = 7
      // and Model# = 2. Pools() walks its sets through these names.
      for (size_t i = 0; i < values.size(); ++i) node.num[key + "[" + N(i) + "]"] = values[i];
      node.num[key + "#"] = int32_t(values.size());
    }
    if (r->kind == ZEV_DBREC_DIRECTORY) node.children.push_back(Read(no));
  }
  return node;
}

// Entry n of a table is element n - 1 (entry 0 is built in).
std::vector<ResourceLint::Node> ResourceLint::Table(const char* name) const {
  std::vector<Node> rows;
  // A table that is not there gives no rows, so numbers that point into it are reported as not
  // existing.
  if (auto* dir = db_.FindRecordAs<ZEVDBRecordDirectory>(std::string("resourcedb.") + name, false))
    for (uint32_t no : *dir) rows.push_back(Read(no));
  return rows;
}

void ResourceLint::Fault(const std::string& record, const std::string& rule) {
  faults_.push_back(file_ + ": " + record + ": " + rule);
}

std::string ResourceLint::Report() const {
  std::string out;
  for (const std::string& f : faults_) out += f + "\n";
  return out;
}

// True means the number is acceptable, not that it can be used as an index: with zeroAllowed a 0
// passes too and has no element. In a table of 5 the numbers 1 to 5 pass, while -1 and 6 record a
// fault.
bool ResourceLint::Exists(const std::vector<Node>& table, int32_t no, bool zeroAllowed, const std::string& record,
                          const std::string& what) {
  if ((no == 0 && zeroAllowed) || (no > 0 && size_t(no) <= table.size())) return true;
  Fault(record, "names " + what + " " + N(no) + ", which does not exist");
  return false;
}

// Gives null for 0 and for numbers outside the table, without a fault, so callers decide whether
// that is wrong. The pointer leads into designs_ and holds as long as that table is left
// unchanged.
const ResourceLint::Node* ResourceLint::Design(int32_t no) const {
  return no > 0 && size_t(no) <= designs_.size() ? &designs_[size_t(no) - 1] : nullptr;
}

void ResourceLint::Tables() {
  Layers();
  Textures();
  Pictures();
  for (const Node& f : fonts_)
    if (f.Num("Height") <= 0) Fault(f.member, "a font must be at least 1 pixel high");
  Designs();
  for (size_t i = 0; i < models_.size(); ++i) {
    const Node& m = models_[i];
    if (m.Num("ID") != int32_t(i + 1))
      Fault(m.member, "the top widget's ID " + N(m.Num("ID")) + " is not the model's number " + N(i + 1));
    // Each level owns three layers in a row, and the top widget's first layer key picks it: layers
    // 1 to 3 give level 0, 4 to 6 level 1. A layer below 1 gives -1, which no real layer matches.
    const int32_t layer = m.Num(uiclass::LayerKeys(m.Str("Type"))[0].key);
    Model(m, int32_t(i + 1), layer > 0 ? (layer - 1) / 3 : -1);
  }
  Masks();
  Pools();
}

void ResourceLint::Layers() {
  static const char* const kTriple[] = {"SPRITE_3D", "SPRITE", "FONT"};
  if (layers_.size() % 3 != 0) Fault("resourcedb.GLayer", "the layers are no whole (3D sprite, sprite, font) triples");
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].Str("Type") != kTriple[i % 3])
      Fault(layers_[i].member,
            "layer " + N(i + 1) + " is " + layers_[i].Str("Type") + ", its level's triple wants " + kTriple[i % 3]);
}

void ResourceLint::Textures() {
  for (const Node& t : textures_) {
    const std::string file = t.Str("FileName");
    // The chip pictures are cut from the map when the game starts.
    const bool madeAtRunTime = file.rfind("DATA\\tmp\\", 0) == 0;
    if (madeAtRunTime && t.Num("Load") != 0) Fault(t.member, "a file made at run time cannot load at start-up");
    plat::ArgbImage image;
    if (madeAtRunTime) {
      // Each path through the loop adds exactly one size, so texture n stays at element n - 1. A
      // size of 0 x 0 means unknown and turns the bounds check in Pictures() off.
      textureSizes_.push_back({0, 0});
    } else if (!plat::ImageLoader::Load(gameDir_ + "/" + plat::HostPath(file), 0, plat::kFmtA8R8G8B8, image)) {
      Fault(t.member, "the file " + file + " is missing or does not load");
      textureSizes_.push_back({0, 0});
    } else {
      textureSizes_.push_back({int32_t(image.width), int32_t(image.height)});
    }
  }
}

void ResourceLint::Pictures() {
  for (const Node& p : picts_) {
    const int32_t tex = p.Num("TextureNo");
    if (!Exists(textures_, tex, true, p.member, "texture")) continue;
    if (tex == 0) continue;
    auto [w, h] = textureSizes_[size_t(tex) - 1];
    // The far edge may touch the border: in a texture 256 wide, offset 200 with width 56 fits and
    // width 57 does not.
    if (w > 0 && (p.Num("XOffset") < 0 || p.Num("YOffset") < 0 || p.Num("XOffset") + p.Num("Width") > w ||
                  p.Num("YOffset") + p.Num("Height") > h))
      Fault(p.member, "the picture reaches outside its texture (" + N(w) + " x " + N(h) + ")");
  }
}

void ResourceLint::Designs() {
  for (size_t i = 0; i < designs_.size(); ++i) {
    const Node& d = designs_[i];
    const std::string t = d.Str("Type");
    if (d.Num("ID") != int32_t(i + 1)) Fault(d.member, "the design's ID is not its number " + N(i + 1));
    if (std::find(uiclass::DesignTypes().begin(), uiclass::DesignTypes().end(), t) == uiclass::DesignTypes().end()) {
      Fault(d.member, "no design class " + t);
      continue;
    }
    // A key that is absent is not a fault here; a key that is there with 0 or less is.
    for (const char* pool : {"VertexNum", "OverVertexNum"})
      if (d.num.count(pool) && d.Num(pool) < 1)
        Fault(d.member, std::string(pool) + " is " + N(d.Num(pool)) + ": a pool must hold at least 1 buffer");
    if (d.num.count("FontNo")) Exists(fonts_, d.Num("FontNo"), true, d.member, "font");
    if (d.num.count("PictNo") && Exists(picts_, d.Num("PictNo"), false, d.member, "picture") &&
        picts_[size_t(d.Num("PictNo")) - 1].Num("TextureNo") == 0)
      Fault(d.member, "a frame's picture needs a texture");
    // A check box design uses three pictures in a row: PictBaseNo 10 needs 10, 11 and 12.
    if (t == "CHECK")
      for (int k = 0; k < 3; ++k) Exists(picts_, d.Num("PictBaseNo") + k, false, d.member, "picture");
    if (t == "PTNANIM") {
      // Testing both ends is enough: picture numbers have no gaps, so those between them exist
      // too.
      Exists(picts_, d.Num("PictTop"), false, d.member, "picture");
      Exists(picts_, d.Num("PictEnd"), false, d.member, "picture");
    }
    if (t != "LIST") continue;
    for (const char* part : {"SBarUBtnDesNo", "SBarDBtnDesNo", "SBarCBtnDesNo", "SBarFrameDesNo"}) {
      const Node* p = Design(d.Num(part));
      const bool frame = std::string(part) == "SBarFrameDesNo";
      if (!p || !(frame ? uiclass::IsFrameDesign(p->Str("Type")) : uiclass::IsButtonDesign(p->Str("Type"))))
        Fault(d.member, std::string(part) + " " + N(d.Num(part)) + " is no design of the " +
                            (frame ? "frame" : "button") + " family");
    }
  }
}

// Checks a widget and, at the end, its children with the same model number and level. An unknown
// class ends the check for the whole branch, since the rules below are chosen by class.
void ResourceLint::Model(const Node& w, int32_t modelNo, int32_t level) {
  const std::string t = w.Str("Type");
  if (std::find(uiclass::WidgetTypes().begin(), uiclass::WidgetTypes().end(), t) == uiclass::WidgetTypes().end()) {
    Fault(w.member, "no widget class " + t);
    return;
  }
  const int32_t designNo = w.Num("DesignNo");
  const Node* design = Design(designNo);
  // Design 0 is no fault by itself: it goes on as an empty class name, and DesignFits() decides
  // whether the widget can do without one.
  if (designNo != 0 && !design) {
    Fault(w.member, "names design " + N(designNo) + ", which does not exist");
  } else if (!uiclass::DesignFits(t, design ? design->Str("Type") : "")) {
    Fault(w.member, "a " + t + " widget cannot draw with design " + N(designNo) + " (" +
                        (design ? design->Str("Type") : "none") + ")");
    // Keeps Fit() from measuring the text with a design that does not belong to this class.
    design = nullptr;
  }
  for (const uiclass::LayerKey& lk : uiclass::LayerKeys(t)) {
    const int32_t layer = w.Num(lk.key);
    if (layer < 1 || size_t(layer) > layers_.size()) {
      Fault(w.member, std::string(lk.key) + " " + N(layer) + " is no layer");
    } else if (layers_[size_t(layer) - 1].Str("Type") != lk.layerType) {
      Fault(w.member, std::string(lk.key) + " " + N(layer) + " is a " + layers_[size_t(layer) - 1].Str("Type") +
                          " layer, a " + t + " widget draws there on a " + lk.layerType + " layer");
    } else if ((layer - 1) / 3 != level) {
      Fault(w.member, std::string(lk.key) + " " + N(layer) + " lies on another level than its model " + N(modelNo) +
                          ": a lower level's text would show through a higher one's frame");
    }
  }
  if (w.num.count("PictNo")) Exists(picts_, w.Num("PictNo"), t != "BMPBTN", w.member, "picture");
  if (w.num.count("OverPictNo")) Exists(picts_, w.Num("OverPictNo"), false, w.member, "picture");
  if (w.num.count("BitmapNo")) Exists(bitmaps_, w.Num("BitmapNo"), false, w.member, "bitmap");
  if (w.num.count("TextNo") && (w.Num("TextNo") < 0 || size_t(w.Num("TextNo")) > texts_.size()))
    Fault(w.member, "names text " + N(w.Num("TextNo")) + ", which does not exist");
  if (t == "LIST" && !w.children.empty()) Fault(w.member, "a list holds no widgets in the data");
  if (design) Fit(w);
  for (const Node& c : w.children) Model(c, modelNo, level);
}

// A text the data fixes (a caption, a text widget's own text) laid out as
// the engine draws it must stay inside its rectangle, or it is cut.
void ResourceLint::Fit(const Node& w) {
  const std::string t = w.Str("Type");
  const Node& d = *Design(w.Num("DesignNo"));
  std::string text;
  if (t == "TEXT") text = w.Str("Text");
  // A fixed TextNo takes the place of the widget's own text. Buffers and numbers outside the table
  // are left out: the first are written at run time, the second are already reported by Model().
  if (w.num.count("TextNo") && w.Num("TextNo") > 0 && !IsBuffer(w.Num("TextNo")) &&
      size_t(w.Num("TextNo")) <= texts_.size())
    text = texts_[size_t(w.Num("TextNo")) - 1];
  // Formats are filled at run time; their users size the widget for it.
  if (text.empty() || text.find('%') != std::string::npos || !d.num.count("FontNo")) return;
  const int32_t font = d.Num("FontNo");
  const int32_t height = font == 0 ? 16 : size_t(font) <= fonts_.size() ? fonts_[size_t(font) - 1].Num("Height") : 0;
  plat::GfxRect r{w.Num("Left"), w.Num("Top"), w.Num("Right"), w.Num("Bottom")};
  // The frame takes its width from both sides: 100 pixels with FrameW 4 leave 92 for the text.
  if (t == "BUTTON" || t == "EDIT") {
    r.left += d.Num("FrameW"), r.right -= d.Num("FrameW");
    r.top += d.Num("FrameH"), r.bottom -= d.Num("FrameH");
  }
  if (t == "CHECK") {
    const int32_t base = d.Num("PictBaseNo");
    r.left += (base > 0 && size_t(base) <= picts_.size() ? picts_[size_t(base) - 1].Num("Width") : 0) + 4;
  }
  std::string shown = text;  // the resource manager's escapes
  // Each two-character escape becomes one control character before measuring, or it would be laid
  // out as visible text. The search resumes behind the replacement.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\\r", "\r"}, {"\\n", "\n"}, {"\\t", "\t"}})
    for (size_t at = shown.find(from); at != std::string::npos; at = shown.find(from, at + to.size()))
      shown.replace(at, from.size(), to);
  const uint32_t style = uint32_t(d.Num("Style"));
  const plat::GfxRect b = plat::GfxTextLayout(shown, r, style, height).Bounds();
  // Sides are compared rather than sizes, because a text can be small enough and still stick out
  // at one side.
  if (b.left < r.left || b.right > r.right || b.top < r.top || b.bottom > r.bottom)
    Fault(w.member, "its text needs " + N(b.right - b.left) + " x " + N(b.bottom - b.top) +
                        " pixels, the widget gives " + N(r.right - r.left) + " x " + N(r.bottom - r.top));
}

// Collects the picture numbers a widget can show, its own and its design's, without checking them:
// the result may hold 0, repeats or numbers outside the table, which the caller has to skip.
std::vector<int32_t> ResourceLint::PicturesDrawn(const Node& w) const {
  std::vector<int32_t> picts;
  for (const char* key : {"PictNo", "OverPictNo"})
    if (w.num.count(key)) picts.push_back(w.Num(key));
  std::vector<const Node*> designs{Design(w.Num("DesignNo"))};
  if (designs[0] && designs[0]->Str("Type") == "LIST")
    for (const char* part : {"SBarUBtnDesNo", "SBarDBtnDesNo", "SBarCBtnDesNo", "SBarFrameDesNo"})
      designs.push_back(Design(designs[0]->Num(part)));
  for (const Node* d : designs) {
    if (!d) continue;
    if (d->num.count("PictNo")) picts.push_back(d->Num("PictNo"));
    if (d->num.count("PictBaseNo"))
      for (int32_t k = 0; k < 3; ++k) picts.push_back(d->Num("PictBaseNo") + k);
    // Cuts the animation's range to the table, so a wrong PictEnd cannot make the loop run on.
    // With at least 3 pictures, PictTop 0 and PictEnd 3 give 1, 2 and 3.
    if (d->num.count("PictTop"))
      for (int32_t p = std::max(d->Num("PictTop"), 1); p <= std::min(d->Num("PictEnd"), int32_t(picts_.size())); ++p)
        picts.push_back(p);
  }
  return picts;
}

// For a scene that loads no texture itself: the pictures its models can draw must come from
// textures with Load set. The walk covers children and, through PicturesDrawn(), the scroll bar
// parts of lists.
void ResourceLint::StartUpTexturesOnly(const std::vector<uint32_t>& models, const std::string& scene) {
  std::function<void(const Node&)> walk = [&](const Node& w) {
    for (int32_t p : PicturesDrawn(w)) {
      if (p < 1 || size_t(p) > picts_.size()) continue;  // reported with the widget
      const int32_t tex = picts_[size_t(p) - 1].Num("TextureNo");
      if (tex >= 1 && size_t(tex) <= textures_.size() && textures_[size_t(tex) - 1].Num("Load") == 0)
        Fault(w.member, "draws picture " + N(p) + " from texture " + N(tex) +
                            ", which does not load at start-up, and " + scene + " loads no texture of its own");
    }
    for (const Node& c : w.children) walk(c);
  };
  for (uint32_t m : models) {
    if (m >= 1 && m <= models_.size())
      walk(models_[m - 1]);
    else
      Fault("resourcedb.UIModel", scene + " shows model " + N(m) + ", which does not exist");
  }
}

void ResourceLint::Masks() {
  // Keeps the first button met for each bitmap with its size; later ones are compared with that
  // one. The pointers lead into models_, which does not change during the walk.
  std::map<int32_t, std::pair<const Node*, std::pair<int32_t, int32_t>>> sizeOf;
  std::function<void(const Node&)> walk = [&](const Node& w) {
    if (w.Str("Type") == "BMPBTN") {
      const int32_t no = w.Num("BitmapNo");
      const std::pair<int32_t, int32_t> size{w.Num("Right") - w.Num("Left"), w.Num("Bottom") - w.Num("Top")};
      auto [it, first] = sizeOf.emplace(no, std::make_pair(&w, size));
      if (!first && it->second.second != size && size != std::pair<int32_t, int32_t>{0, 0} &&
          it->second.second != std::pair<int32_t, int32_t>{0, 0})
        Fault(w.member, "shares mask bitmap " + N(no) + " with " + it->second.first->member +
                            " at another size: the last one resized decides the mask for both");
      if (!first) return;
      if (no < 1 || size_t(no) > bitmaps_.size()) return;  // reported with the widget
      const Node& b = bitmaps_[size_t(no) - 1];
      int32_t bits = b.Num("BitCount");
      if (b.Str("Type") == "FILE") {
        const std::string bytes = ReadBytes(gameDir_ + "/" + plat::HostPath(b.Str("FileName")));
        // 54 bytes are the two BMP headers, so the reads at 28 (bits a pixel) and 30 (compression)
        // stay inside the data.
        if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) {
          Fault(b.member, "the mask file " + b.Str("FileName") + " is missing or no BMP file");
          return;
        }
        bits = int32_t(Le(bytes, 28, 2));
        if (Le(bytes, 30, 4) != 0) Fault(b.member, "a mask must be uncompressed");
      }
      if (bits != 8) Fault(b.member, "a bitmap button's mask has " + N(bits) + " bits a pixel, it must have 8");
    }
    for (const Node& c : w.children) walk(c);
  };
  for (const Node& m : models_) walk(m);
}

// Adds to need what one frame takes from each design's pools when this tree is drawn the given
// number of times. Needs add up by design number, so two buttons sharing a design count twice.
// Entries for design 0 can arise too; Pools() skips them.
void ResourceLint::Count(const Node& w, uint64_t times, std::map<int32_t, Need>& need) const {
  const std::string t = w.Str("Type");
  const int32_t d = w.Num("DesignNo");
  if (t == "BMPBTN") need[d].frame += 2 * times;
  if (t == "IMAGE3D" || t == "BOX" || t == "FRAME" || t == "LIST") need[d].frame += times;
  if (t == "BUTTON" || t == "EDIT") need[d].frame += times, need[d].over += times;
  if (t == "LIST")
    if (const Node* list = Design(d)) {
      // Each list brings three buttons and a frame of its own. If two of the buttons share a
      // design and times is 2, that design needs 4 buffers and 4 overlays.
      for (const char* part : {"SBarUBtnDesNo", "SBarDBtnDesNo", "SBarCBtnDesNo"})
        need[list->Num(part)].frame += times, need[list->Num(part)].over += times;
      need[list->Num("SBarFrameDesNo")].frame += times;
    }
  for (const Node& c : w.children) Count(c, times, need);
}

const ResourceLint::Node* ResourceLint::Find(const Node& w, int32_t id) {
  if (w.Num("ID") == id) return &w;
  for (const Node& c : w.children)
    if (const Node* hit = Find(c, id)) return hit;
  return nullptr;
}

void ResourceLint::Pools() {
  std::map<int32_t, std::pair<Need, std::string>> most;  // by design: the largest need and its set
  for (const Node& s : sets_) {
    std::map<int32_t, Need> need;
    // Model, Count and List are parallel arrays; an entry missing in a shorter one reads as 0.
    const int32_t items = s.Num("Model#");
    for (int32_t i = 0; i < items; ++i) {
      const std::string at = "[" + N(i) + "]";
      const int32_t m = s.Num("Model" + at), times = s.Num("Count" + at), listId = s.Num("List" + at);
      if (m < 1 || size_t(m) > models_.size()) {
        Fault(s.member, "names model " + N(m) + ", which does not exist");
        continue;
      }
      const Node& model = models_[size_t(m) - 1];
      uint64_t n = uint64_t(std::max(times, 0));
      // A model with a list ID is a row, drawn as often as whole rows fit into that list; its
      // Count is then not used.
      if (listId != 0) {
        const Node* list = nullptr;
        for (int32_t k = 0; k < items && !list; ++k)
          if (s.Num("List[" + N(k) + "]") == 0 && size_t(s.Num("Model[" + N(k) + "]") - 1) < models_.size())
            list = Find(models_[size_t(s.Num("Model[" + N(k) + "]")) - 1], listId);
        const Node* ld = list ? Design(list->Num("DesignNo")) : nullptr;
        const int32_t rowH = model.Num("Bottom") - model.Num("Top");
        if (!list || list->Str("Type") != "LIST" || !ld || rowH <= 0) {
          Fault(s.member, "rows of model " + N(m) + " need a list " + N(listId) + " in the set and a height");
          continue;
        }
        // The frame is taken off at top and bottom: a list 200 high with FrameH 4 leaves 192, and
        // rows of 20 fit 9 times.
        const int32_t view = list->Num("Bottom") - list->Num("Top") - 2 * ld->Num("FrameH");
        n = uint64_t(std::max(view / rowH, 0));
      }
      Count(model, n, need);
    }
    for (const auto& [d, n] : need) {
      auto& [best, where] = most[d];
      // Has to come before the two maxima are raised, or the comparison would never hold.
      if (n.frame > best.frame || n.over > best.over) where = s.member;
      best.frame = std::max(best.frame, n.frame);
      best.over = std::max(best.over, n.over);
    }
  }
  for (const auto& [d, entry] : most) {
    const auto& [n, where] = entry;
    const Node* design = Design(d);
    if (!design) continue;
    // Designs without the key are passed over; a negative VertexNum is taken as 0, since its cast
    // to unsigned would give a huge number.
    if (n.frame > uint64_t(std::max(design->Num("VertexNum"), 0)) && design->num.count("VertexNum"))
      Fault(design->member, "VertexNum " + N(design->Num("VertexNum")) + " holds fewer than the " + N(n.frame) +
                                " buffers its widgets take in one frame in " + where);
    if (n.over > uint64_t(std::max(design->Num("OverVertexNum"), 0)) && design->num.count("OverVertexNum"))
      Fault(design->member, "OverVertexNum " + N(design->Num("OverVertexNum")) + " holds fewer than the " + N(n.over) +
                                " overlays its widgets take in one frame in " + where);
  }
}

// Each line holds a path and a class: "3/10/12 BUTTON" means model 3, its child 10 and that one's
// child 12, which must be a BUTTON. Faults go straight into faults_ because they name the table
// and line instead of file_.
void ResourceLint::WidgetTable(const std::string& tsvPath) {
  std::ifstream in(tsvPath, std::ios::binary);
  if (!in) faults_.push_back(tsvPath + ": cannot be read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    std::string path, type;
    cells >> path >> type;
    const std::string where = tsvPath + ":" + N(number) + ": " + path;
    std::vector<int32_t> ids;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) ids.push_back(std::atoi(part.c_str()));
    if (ids.empty() || ids[0] < 1 || type.empty()) {
      faults_.push_back(where + ": want MODEL/ID/.../ID CLASS");
      continue;
    }
    if (size_t(ids[0]) > models_.size()) {
      faults_.push_back(where + ": no model " + N(ids[0]));
      continue;
    }
    const Node* w = &models_[size_t(ids[0]) - 1];
    // As the code finds it: each ID the first direct child with it.
    for (size_t k = 1; k < ids.size() && w; ++k) {
      const Node* next = nullptr;
      for (const Node& c : w->children)
        if (c.Num("ID") == ids[k]) {
          next = &c;
          break;
        }
      // w becomes null here, which ends the loop and skips the class test, so a broken path gives
      // one fault.
      if (!next) faults_.push_back(where + ": no widget " + N(ids[k]) + " directly below " + N(ids[k - 1]));
      w = next;
    }
    if (w && w->Str("Type") != type)
      faults_.push_back(where + ": is a " + w->Str("Type") + " widget, the code takes it for a " + type);
  }
}
