#include "engine/db/ZEVDBMng.h"

#include <algorithm>
#include <memory>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "platform/common/Files.h"

ZEVDBMng::ZEVDBMng(int32_t runMode_) {
  // The engine base has started by now, so the configuration is loaded.
  const int32_t runMode = runMode_ == kConfiguredRunMode ? SysConfig.runMode : runMode_;
  ZEV_LOG(0, "データベース初期化開始");
  const int err = plat::MakeDir("_chace");
  if (err != 0) ZEV_LOG(4, "CreateDirectoryに失敗(Error=%d)", err);
  records.reserve(1024);  // the start-up data bases register without growing the table
  AddRecord(new ZEVDBRecordNumber("_SYSTEM_", ZEV_DBREC_CONST, 0));
  try {
    if (runMode != 0) LoadDatabase("systemdb", "system.zdb");
    if (runMode == 2) LoadDatabase("resourcedb", "resource.zdb");
  } catch (...) {
    DestroyAll();  // no destructor runs for a constructor that raises
    throw;
  }
  ZEV_LOG(0, "データベース初期化完了");
}

ZEVDBMng::~ZEVDBMng() { DestroyAll(); }

void ZEVDBMng::DestroyAll() {
  names.Clear();
  for (ZEVDBRecord* record : records) delete record;
  records.clear();
  freeNumbers.clear();
}

uint32_t ZEVDBMng::TakeFreeNumber() {
  if (!freeNumbers.empty()) {
    const uint32_t number = *freeNumbers.begin();
    freeNumbers.erase(freeNumbers.begin());
    return number;
  }
  records.push_back(nullptr);
  return static_cast<uint32_t>(records.size() - 1);
}

size_t ZEVDBMng::Resolve(const ZEVDBRecord* start, std::span<const std::string_view> parts,
                         std::vector<ZEVDBRecord*>& path) const {
  path.resize(parts.size());
  const ZEVDBRecord* at = start;
  for (size_t i = 0; i < parts.size(); ++i) {
    const uint32_t number = names.Find(at, parts[i]);
    if (number == ZEVDBNameIndex::kNone) return i;
    at = path[i] = records[number];
  }
  return parts.size();
}

// Lists the record under the directory with its part as its name, and
// gives it the lowest free number.
uint32_t ZEVDBMng::Enter(ZEVDBRecord* directory, std::string_view part, ZEVDBRecord* record) {
  if (record->name != part) {
    std::string shortName(part);  // part may view the record's own full name
    record->name.swap(shortName);
  }
  const uint32_t number = TakeFreeNumber();
  record->parent = directory;
  record->number = number;
  records[number] = record;
  names.Insert(directory, record->name, number);  // before it joins the list
  if (directory) {
    auto& children = *static_cast<ZEVDBRecordDirectory*>(directory);
    if (children.capacity() == 0) children.reserve(4);  // the first growth steps at once
    children.push_back(number);
  }
  if (addedLog) addedLog->push_back(number);
  return number;
}

uint32_t ZEVDBMng::Create(ZEVDBRecord* at, size_t from, std::span<const std::string_view> parts,
                          std::vector<ZEVDBRecord*>& path, std::unique_ptr<ZEVDBRecord> record) {
  uint32_t number = kInvalidNo;
  for (size_t i = from; i < parts.size(); ++i) {
    if (at && at->kind != ZEV_DBREC_DIRECTORY) KindMismatch(*at);
    const bool last = i + 1 == parts.size();
    ZEVDBRecord* made = last && record ? record.release() : new ZEVDBRecordDirectory(std::string(parts[i]));
    number = Enter(at, parts[i], made);
    at = path[i] = made;
  }
  return number;
}

uint32_t ZEVDBMng::Register(ZEVDBRecord* start, std::span<const std::string_view> parts,
                            std::vector<ZEVDBRecord*>& path, std::unique_ptr<ZEVDBRecord> record) {
  const size_t found = Resolve(start, parts, path);
  if (found == parts.size()) ZEV_THROW(kExcSyntax, "データレコード名の重複(name=%s)", JoinedName(start, parts).c_str());
  ZEVDBRecord* at = found == 0 ? start : path[found - 1];
  if (outerLimits) {
    size_t levels = parts.size() - found;
    for (const ZEVDBRecord* up = at; up; up = up->parent) ++levels;
    CheckOuterRecord(*record, levels, start, parts);
  }
  return Create(at, found, parts, path, std::move(record));
}

std::string ZEVDBMng::JoinedName(const ZEVDBRecord* start, std::span<const std::string_view> parts) const {
  std::string name = start ? start->FullName() : std::string();
  for (std::string_view part : parts) {
    if (!name.empty()) name += '.';
    name += part;
  }
  return name;
}

void ZEVDBMng::KindMismatch(const ZEVDBRecord& record) const {
  ZEV_THROW(kExcInvalidRecord, "データレコード種別の不一致(no=%d, type=%d, rname=%s)", static_cast<int>(record.number),
            static_cast<int>(record.kind), record.FullName().c_str());
}

uint32_t ZEVDBMng::AddRecord(ZEVDBRecord* record) {
  std::unique_ptr<ZEVDBRecord> owned(record);
  const std::string& name = owned->name;
  // The walk reads the name up to a NUL, so a NUL inside would hide the rest.
  if (name.empty() || name.find('\0') != std::string::npos)
    ZEV_THROW(kExcSyntax, "不正なデータレコード名(name=%s)", name.c_str());
  const ZEVDBNameScan::Verdict verdict = nameScan.Scan(name);
  const std::vector<std::string_view>& parts = nameScan.Parts();
  if (verdict == ZEVDBNameScan::kWhole) return Register(nullptr, parts, walkPath, std::move(owned));
  // Only a whole name can be registered already; the limits come before the
  // faults of the name.
  const std::string_view whole[] = {name};
  if (outerLimits) CheckOuterRecord(*owned, parts.size(), nullptr, whole);
  if (verdict == ZEVDBNameScan::kBadChar) ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", nameScan.BadChar());
  // The directories on the way to the fault stay.
  const size_t found = Resolve(nullptr, parts, walkPath);
  Create(found == 0 ? nullptr : walkPath[found - 1], found, parts, walkPath, nullptr);
  ZEV_THROW(kExcSyntax, "不正なデータレコード名(name=%s)", name.c_str());
}

ZEVDBRecord* ZEVDBMng::FindRecord(std::string_view name, uint32_t kind, bool mustExist) {
  const uint32_t number = GetRecordNo(name);
  if (number == kInvalidNo) {
    if (mustExist)
      ZEV_THROW(kExcInvalidRecord, "指定したデータレコード名が未登録(rname=%s)", std::string(name).c_str());
    return nullptr;
  }
  return GetRecord(number, kind, mustExist);
}

ZEVDBRecord* ZEVDBMng::GetRecord(uint32_t number, uint32_t kind, bool mustExist) {
  if (number == kInvalidNo || (number >= records.size() && mustExist))
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  if (number >= records.size() || records[number] == nullptr) return nullptr;
  ZEVDBRecord* record = records[number];
  if (kind != ZEV_DBREC_ANY && kind != record->kind) KindMismatch(*record);
  return record;
}

// Walks the name's parts between its dots from the top.
uint32_t ZEVDBMng::GetRecordNo(std::string_view name) const {
  const ZEVDBRecord* at = nullptr;
  for (size_t begin = 0;;) {
    const size_t dot = name.find('.', begin);
    const uint32_t number = names.Find(at, name.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
    if (number == ZEVDBNameIndex::kNone) return kInvalidNo;
    if (dot == std::string_view::npos) return number;
    at = records[number];
    begin = dot + 1;
  }
}

ZEVDBRecord* ZEVDBMng::AttachRecord(std::string_view name, uint32_t kind) {
  ZEVDBRecord* record = FindRecord(name, kind, true);
  ++record->lockCount;
  return record;
}

void ZEVDBMng::DeleteRecord(std::string_view name, bool force) {
  const uint32_t number = GetRecordNo(name);
  if (number == kInvalidNo)
    ZEV_THROW(kExcInvalidRecord, "指定したデータレコード名が未登録(rname=%s)", std::string(name).c_str());
  RemoveRecord(records[number], force);
}

void ZEVDBMng::DeleteTreeIfThere(std::string_view name) {
  const uint32_t number = GetRecordNo(name);
  if (number != kInvalidNo) RemoveRecord(records[number], true);
}

void ZEVDBMng::DeleteRecordNo(uint32_t number, bool force) {
  if (number >= records.size() || records[number] == nullptr)
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  RemoveRecord(records[number], force);
}

void ZEVDBMng::CheckUnlocked(const ZEVDBRecord& record, bool force) const {
  if (!force && record.lockCount != 0u)
    ZEV_THROW(kExcInvalidRecord, "データレコードはロック中(no=%d, type=%d, name=%s)", static_cast<int>(record.number),
              static_cast<int>(record.kind), record.FullName().c_str());
}

void ZEVDBMng::RemoveRecord(ZEVDBRecord* record, bool force) {
  const uint32_t number = record->number;
  if (number >= records.size() || records[number] != record)
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  CheckUnlocked(*record, force);
  if (record->kind == ZEV_DBREC_DIRECTORY) EmptyDirectory(*static_cast<ZEVDBRecordDirectory*>(record), force);
  if (record->parent) {
    auto& parent = *static_cast<ZEVDBRecordDirectory*>(const_cast<ZEVDBRecord*>(record->parent));
    // A number is listed once in its parent; searching from the back makes
    // removing the newest records (a rollback) cheap.
    const auto at = std::find(parent.rbegin(), parent.rend(), number);
    if (at != parent.rend()) parent.erase(std::next(at).base());
  }
  Unregister(*record);
}

// Deletes the subtree below the directory depth first, each directory's
// children first to last, with a stack of its own, so no depth of the tree
// reaches the program's stack. A directory's list is cut once when it is
// empty, not per child, so a large directory empties in time proportional
// to its size; when a child cannot be deleted, every directory on the way to
// it loses the children deleted before it.
void ZEVDBMng::EmptyDirectory(ZEVDBRecordDirectory& top, bool force) {
  struct Frame {
    ZEVDBRecordDirectory* directory;
    size_t next;
  };
  std::vector<Frame> frames{{&top, 0}};
  try {
    while (!frames.empty()) {
      Frame& frame = frames.back();
      ZEVDBRecordDirectory& directory = *frame.directory;
      if (frame.next == directory.size()) {
        directory.clear();
        frames.pop_back();
        if (frames.empty()) return;
        ++frames.back().next;
        Unregister(directory);
        continue;
      }
      ZEVDBRecord& child = ChildRecord(directory[frame.next]);
      CheckUnlocked(child, force);
      if (child.kind == ZEV_DBREC_DIRECTORY) {
        frames.push_back({static_cast<ZEVDBRecordDirectory*>(&child), 0});
        continue;
      }
      Unregister(child);
      ++frame.next;
    }
  } catch (...) {
    for (const Frame& frame : frames)
      frame.directory->erase(frame.directory->begin(),
                             frame.directory->begin() + static_cast<std::ptrdiff_t>(frame.next));
    throw;
  }
}

ZEVDBRecord& ZEVDBMng::ChildRecord(uint32_t number) {
  if (number >= records.size() || records[number] == nullptr)
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  return *records[number];
}

void ZEVDBMng::Unregister(ZEVDBRecord& record) {
  names.Erase(record.parent, record.name);
  records[record.number] = nullptr;
  freeNumbers.insert(record.number);
  delete &record;
}

void ZEVDBMng::AddDefine(const std::string& name, int32_t value, bool overwrite) {
  const auto [at, inserted] = defines.emplace(name, value);
  if (inserted) return;
  if (!overwrite) ZEV_THROW(kExcInvalidRecord, "定義名が重複(defname=%s)", name.c_str());
  at->second = value;
}

bool ZEVDBMng::GetDefine(std::string_view name, int32_t& value) const {
  const auto found = defines.find(name);
  if (found == defines.end()) return false;
  value = found->second;
  return true;
}

// Undoes the registrations of a load that failed half way, newest first, so
// children go before their directories.
void ZEVDBMng::RemoveAdded(const std::vector<uint32_t>& added) {
  for (auto it = added.rbegin(); it != added.rend(); ++it) {
    if (records[*it] != nullptr) RemoveRecord(records[*it], true);
  }
}

ZEVDBMng& ZEVDBMng::GetInstance() {
  static ZEVDBMng instance;
  return instance;
}
