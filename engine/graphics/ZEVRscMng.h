#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/graphics/ZEVRscPict.h"

class ZEVBitmap;

// The texts, picture parts and bitmaps of the resource data base, numbered
// from 1 in the order of their records; number 0 of each is built in.
class ZEVRscMng : public ZEVBase {
 public:
  // The single object, built on first use; an object built directly (as
  // tests do) stands in for it while it lives.
  static ZEVRscMng& GetInstance();

  // Reads the tables from the data base as it stands.
  ZEVRscMng();
  ~ZEVRscMng() override;
  ZEVRscMng(const ZEVRscMng&) = delete;
  ZEVRscMng& operator=(const ZEVRscMng&) = delete;

  // The stored entries, writable in place. A number past a table raises -3.
  std::string& GetText(uint32_t no);
  ZEVRscPict& GetPict(uint32_t no);
  ZEVBitmap* GetBitmap(uint32_t no);

  uint32_t GetTextCount() const { return uint32_t(texts_.size()); }
  uint32_t GetPictCount() const { return uint32_t(picts_.size()); }
  uint32_t GetBitmapCount() const { return uint32_t(bitmaps_.size()); }

  // The escapes backslash r, n and t of a data text as CR, LF and tab.
  // Double-byte characters are stepped over whole: their second byte may
  // be a backslash.
  static std::string ReplaceEscapes(const std::string& text);

 private:
  void LoadTexts();
  void LoadPicts();
  void LoadBitmaps();

  std::vector<std::string> texts_;
  std::vector<ZEVRscPict> picts_;
  std::vector<ZEVBitmap*> bitmaps_;
  ZEVRscMng* previous_ = nullptr;
};
