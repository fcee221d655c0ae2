// The binary cache of ZEVDBMng for the start-up data bases.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFindFile.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVStringUtil.h"
#include "engine/db/WriteFileReplacing.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "platform/common/Files.h"

namespace {

// Marker words, as the four bytes "FEDH" and "CERH" read little-endian.
constexpr uint32_t kDefineMarker = 0x48444546u;
constexpr uint32_t kRecordMarker = 0x48524543u;

void PutInt(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Length + 1, the text and its NUL.
void PutText(std::string& out, const std::string& text) {
  PutInt(out, static_cast<uint32_t>(text.size() + 1));
  out += text;
  out += '\0';
}

// Reads a cache image with every length and count bounded by the bytes left;
// any entry that does not fit raises the cache fault.
class CacheCursor {
 public:
  CacheCursor(const std::string& data_, const std::string& path_) : data(data_), path(path_) {}

  // False at the end of the data.
  bool Word(uint32_t& word) {
    if (pos == data.size()) return false;
    word = Int();
    return true;
  }
  uint32_t Int() {
    Need(4);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
    pos += 4;
    return value;
  }
  // A text of n bytes (n = length + 1) ending in its NUL; the text runs to
  // its first NUL. The view is one of the data.
  std::string_view TextOf(uint32_t n) {
    if (n == 0 || n > Left() || data[pos + n - 1] != '\0') Fault();
    const std::string_view text(data.c_str() + pos);
    pos += n;
    return text;
  }
  std::string_view Text() { return TextOf(Int()); }
  // An element count, each element taking at least minBytes.
  uint32_t Count(size_t minBytes) {
    const uint32_t count = Int();
    if (count > Left() / minBytes) Fault();
    return count;
  }

 private:
  size_t Left() const { return data.size() - pos; }
  void Need(size_t bytes) const {
    if (bytes > Left()) Fault();
  }
  [[noreturn]] void Fault() const { ZEV_THROW(kExcMalformed, "データベースキャッシュの異常(fname=%s)", path.c_str()); }

  const std::string& data;
  const std::string& path;
  size_t pos = 0;
};

// A record's value by its kind, the record made with the given name.
ZEVDBRecord* ReadCacheValue(CacheCursor& cursor, uint32_t kind, std::string name) {
  switch (kind) {
    case ZEV_DBREC_NUMBER:
      return new ZEVDBRecordNumber(std::move(name), 0, static_cast<int32_t>(cursor.Int()));
    case ZEV_DBREC_STRING:
      return new ZEVDBRecordString(std::move(name), 0, std::string(cursor.Text()));
    case ZEV_DBREC_NUMBERARRAY: {
      std::vector<int32_t> values(cursor.Count(4));
      for (int32_t& value : values) value = static_cast<int32_t>(cursor.Int());
      return new ZEVDBRecordNumberArray(std::move(name), 0, std::move(values));
    }
    default: {
      std::vector<std::string> texts(cursor.Count(5));
      for (std::string& text : texts) text = cursor.Text();
      return new ZEVDBRecordStringArray(std::move(name), 0, std::move(texts));
    }
  }
}

bool FileExists(const std::string& path) { return ZEVFindFile::GetFileTime(path.c_str(), nullptr) == 1; }

}  // namespace

std::string ZEVDBMng::CachePath(const std::string& file) {
  std::string name = ReplaceAll(file, ".zdb", ".dat");
  name = ReplaceAll(name, "\\", "_");
  name = ReplaceAll(name, "/", "_");
  return "_chace\\" + name;
}

void ZEVDBMng::LoadDatabase(const std::string& prefix, const std::string& file) {
  const std::string cachePath = CachePath(file);
  if (FileExists(file) && FileExists(cachePath) && ZEVFindFile::CompareFileTime(file.c_str(), cachePath.c_str()) == 1) {
    ZEV_LOG(1, "データベースキャッシュ有効(fname=%s)", cachePath.c_str());
    const DefineMap savedDefines = defines;
    std::vector<uint32_t> added;
    addedLog = &added;
    try {
      LoadCache(cachePath);
      addedLog = nullptr;
      return;
    } catch (const ZEVException&) {
      addedLog = nullptr;
      RemoveAdded(added);
      defines = savedDefines;
    } catch (...) {
      addedLog = nullptr;
      throw;
    }
  }
  ZEV_LOG(1, "データベースキャッシュ無効(fname=%s)", file.c_str());
  ParseFile(file, prefix);
  SaveCache(cachePath, prefix);
}

void ZEVDBMng::SaveCache(const std::string& cachePath, const std::string& prefix) {
  std::string out;
  PutInt(out, kDefineMarker);
  for (auto it = defines.lower_bound(prefix); it != defines.end() && it->first.starts_with(prefix); ++it) {
    PutText(out, it->first);
    PutInt(out, static_cast<uint32_t>(it->second));
  }
  PutInt(out, kRecordMarker);
  WriteCacheRecord(out, *FindRecord(prefix, ZEV_DBREC_ANY, true));
  WriteFileReplacing(cachePath, out);
}

namespace {

void PutCacheEntry(std::string& out, const ZEVDBRecord& record, const std::string& name) {
  if (record.kind < ZEV_DBREC_NUMBER || record.kind > ZEV_DBREC_STRINGARRAY)
    ZEV_THROW(kExcMalformed, "異常なレコード種別(type=%d)", static_cast<int>(record.kind));
  PutInt(out, record.kind);
  PutText(out, name);
  switch (record.kind) {
    case ZEV_DBREC_NUMBER:
      PutInt(out, static_cast<uint32_t>(static_cast<const ZEVDBRecordNumber&>(record).value));
      return;
    case ZEV_DBREC_STRING:
      PutText(out, static_cast<const ZEVDBRecordString&>(record));
      return;
    case ZEV_DBREC_NUMBERARRAY: {
      const auto& values = static_cast<const ZEVDBRecordNumberArray&>(record);
      PutInt(out, static_cast<uint32_t>(values.size()));
      for (int32_t value : values) PutInt(out, static_cast<uint32_t>(value));
      return;
    }
    default: {
      const auto& texts = static_cast<const ZEVDBRecordStringArray&>(record);
      PutInt(out, static_cast<uint32_t>(texts.size()));
      for (const std::string& text : texts) PutText(out, text);
      return;
    }
  }
}

}  // namespace

// The subtree depth first with a stack of its own; the full names grow and
// shrink by one part on the way.
void ZEVDBMng::WriteCacheRecord(std::string& out, const ZEVDBRecord& record) {
  std::string name = record.FullName();
  if (record.kind != ZEV_DBREC_DIRECTORY) {
    PutCacheEntry(out, record, name);
    return;
  }
  struct Frame {
    const ZEVDBRecordDirectory* directory;
    size_t next;
    size_t nameLength;
  };
  std::vector<Frame> frames{{static_cast<const ZEVDBRecordDirectory*>(&record), 0, name.size()}};
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.directory->size()) {
      frames.pop_back();
      continue;
    }
    const ZEVDBRecord& child = ChildRecord((*frame.directory)[frame.next++]);
    name.resize(frame.nameLength);
    name += '.';
    name += child.name;
    if (child.kind == ZEV_DBREC_DIRECTORY)
      frames.push_back({static_cast<const ZEVDBRecordDirectory*>(&child), 0, name.size()});
    else
      PutCacheEntry(out, child, name);
  }
}

void ZEVDBMng::LoadCache(const std::string& cachePath) {
  std::string data;
  if (!plat::ReadWholeFile(cachePath, data))
    ZEV_THROW(kExcFileFailed, "ファイルオープンエラー(fname=%s)", cachePath.c_str());
  CacheCursor cursor(data, cachePath);
  uint32_t word = 0;
  bool definesOpen = false;
  bool recordsOpen = false;
  while (!recordsOpen && cursor.Word(word)) {
    if (word == kDefineMarker) {
      definesOpen = true;
    } else if (word == kRecordMarker) {
      recordsOpen = true;
    } else {
      if (!definesOpen) ZEV_THROW(kExcMalformed, "データベースキャッシュの異常(fname=%s)", cachePath.c_str());
      const std::string key(cursor.TextOf(word));
      const int32_t value = static_cast<int32_t>(cursor.Int());
      AddDefine(key, value, false);
      const size_t dot = key.rfind('.');
      if (dot != std::string::npos) AddDefine(key.substr(dot + 1), value, true);
    }
  }
  // Every cache written holds the record marker: without it the file was
  // cut short.
  if (!recordsOpen) ZEV_THROW(kExcMalformed, "データベースキャッシュの異常(fname=%s)", cachePath.c_str());
  // Entries come depth first, so a name mostly shares its directories with
  // the one before it: those are taken from the last walk instead of looked
  // up again. A name that is not whole goes through AddRecord for its fault.
  std::vector<std::string_view> lastParts;
  std::vector<ZEVDBRecord*> lastPath;
  while (cursor.Word(word) && word != kDefineMarker) {
    if (word == kRecordMarker) continue;
    if (word < ZEV_DBREC_NUMBER || word > ZEV_DBREC_STRINGARRAY)
      ZEV_THROW(kExcMalformed, "異常なレコード種別(type=%d)", static_cast<int>(word));
    const std::string_view name = cursor.Text();
    if (nameScan.Scan(name) != ZEVDBNameScan::kWhole) {
      AddRecord(ReadCacheValue(cursor, word, std::string(name)));
      continue;
    }
    const std::vector<std::string_view>& parts = nameScan.Parts();
    size_t shared = 0;
    while (shared + 1 < parts.size() && shared + 1 < lastParts.size() && parts[shared] == lastParts[shared]) ++shared;
    std::unique_ptr<ZEVDBRecord> record(ReadCacheValue(cursor, word, std::string(parts.back())));
    lastPath.resize(shared);
    const std::span<const std::string_view> rest(parts.begin() + static_cast<std::ptrdiff_t>(shared), parts.end());
    Register(shared == 0 ? nullptr : lastPath.back(), rest, walkPath, std::move(record));
    lastPath.insert(lastPath.end(), walkPath.begin(), walkPath.end());
    lastParts.assign(parts.begin(), parts.end());
  }
}
