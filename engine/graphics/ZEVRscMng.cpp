/*
 * Loads the text, picture and bitmap tables once, in the constructor, and then serves entries by
 * number. The tables do not grow after that, so references handed out stay valid as long as the
 * object. Texts pass through ReplaceEscapes on the way in; pictures and bitmaps are read key by
 * key through ZEVRscReader.
 */
#include "engine/graphics/ZEVRscMng.h"

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "engine/graphics/ZEVBitmap.h"
#include "engine/graphics/ZEVRscReader.h"
#include "platform/common/Text.h"

namespace {

// With the built-in entry and two records the size is 3: numbers 0 to 2 are good and 3 raises.
template <class T>
T& Entry(std::vector<T>& table, uint32_t no, const char* what) {
  if (no >= table.size())
    ZEV_THROW(kExcInvalidRecord, "リソース番号が不正(%s, no=%u, count=%u)", what, no, unsigned(table.size()));
  return table[no];
}

}  // namespace

namespace {
ZEVRscMng* current = nullptr;
}  // namespace

ZEVRscMng& ZEVRscMng::GetInstance() {
  // The constructor sets current itself, so the static is built just for that effect, and not at
  // all while a directly built object is current.
  if (!current) static ZEVRscMng instance;
  return *current;
}

ZEVRscMng::ZEVRscMng() {
  ZEV_LOG(0, "リソース管理初期化開始");
  // Entry 0 of each table goes in before loading, which is what makes the records count from 1.
  texts_.emplace_back();
  picts_.emplace_back();
  bitmaps_.push_back(new ZEVBitmap(0, 0, 0));
  try {
    LoadTexts();
    LoadPicts();
    LoadBitmaps();
  } catch (...) {
    // The destructor does not run when a constructor throws, so the bitmaps made so far are
    // deleted here.
    for (ZEVBitmap* bitmap : bitmaps_) delete bitmap;
    throw;
  }
  // Done only after loading has succeeded, so a failed build leaves the former object current. The
  // chain expects objects to go in the reverse order of their building.
  previous_ = current;
  current = this;
  ZEV_LOG(0, "リソース管理初期化完了");
}

ZEVRscMng::~ZEVRscMng() {
  if (current == this) current = previous_;
  for (ZEVBitmap* bitmap : bitmaps_) delete bitmap;
}

std::string ZEVRscMng::ReplaceEscapes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The character 0x95 0x5C followed by n would otherwise lose its second byte and turn into
    // 0x95 and a line feed.
    if (plat::IsLead932(uint8_t(c)) && i + 1 < text.size()) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      const char escaped = next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : 0;
      // An unknown escape keeps its backslash. A doubled backslash is no escape either: before an
      // n, the first is copied and the second still makes a line feed.
      if (escaped) {
        out += escaped;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void ZEVRscMng::LoadTexts() {
  auto* texts =
      ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordStringArray>(StrFormat("%s.%s", "resourcedb", "Text"), false);
  if (!texts) return;
  for (const std::string& text : *texts) texts_.push_back(ReplaceEscapes(text));
}

void ZEVRscMng::LoadPicts() {
  ZEVRscReader::ForEachMember("Pict", [this](const std::string& m) {
    ZEVRscPict pict;
    pict.TextureNo = uint32_t(ZEVRscReader::Number(m, "TextureNo"));
    pict.XOffset = uint32_t(ZEVRscReader::Number(m, "XOffset"));
    pict.YOffset = uint32_t(ZEVRscReader::Number(m, "YOffset"));
    pict.Width = uint32_t(ZEVRscReader::Number(m, "Width"));
    pict.Height = uint32_t(ZEVRscReader::Number(m, "Height"));
    // The data base holds signed numbers; the cast keeps the bits, so -1 becomes 0xFFFFFFFF.
    pict.Color = uint32_t(ZEVRscReader::Number(m, "Color"));
    picts_.push_back(pict);
  });
}

void ZEVRscMng::LoadBitmaps() {
  ZEVRscReader::ForEachMember("Bitmap", [this](const std::string& m) {
    const std::string& type = ZEVRscReader::String(m, "Type");
    if (type == "CREATE") {
      const uint32_t width = uint32_t(ZEVRscReader::Number(m, "Width"));
      const uint32_t height = uint32_t(ZEVRscReader::Number(m, "Height"));
      const uint16_t bits = uint16_t(ZEVRscReader::Number(m, "BitCount"));
      bitmaps_.push_back(new ZEVBitmap(width, height, bits));
    } else if (type == "FILE") {
      const std::string& fileName = ZEVRscReader::String(m, "FileName");
      bitmaps_.push_back(new ZEVBitmap(fileName));
    }
  });
}

std::string& ZEVRscMng::GetText(uint32_t no) { return Entry(texts_, no, "Text"); }
ZEVRscPict& ZEVRscMng::GetPict(uint32_t no) { return Entry(picts_, no, "Pict"); }
ZEVBitmap* ZEVRscMng::GetBitmap(uint32_t no) { return Entry(bitmaps_, no, "Bitmap"); }
