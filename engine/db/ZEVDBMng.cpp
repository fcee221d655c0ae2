#include "engine/db/ZEVDBMng.h"

#include <algorithm>
#include <memory>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVParser.h"
#include "platform/common/Files.h"

ZEVDBMng::ZEVDBMng(int32_t runMode_) {
  // The engine base has started by now, so the configuration is loaded.
  const int32_t runMode = runMode_ == kConfiguredRunMode ? SysConfig.runMode : runMode_;
  ZEV_LOG(0, "データベース初期化開始");
  const int err = plat::MakeDir("_chace");
  if (err != 0) ZEV_LOG(4, "CreateDirectoryに失敗(Error=%d)", err);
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
  for (ZEVDBRecord* record : records) delete record;
  records.clear();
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

namespace {

bool IsNamePart(const std::string& word) {
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return c == '_' || ZEVParser::IsLetterOrDigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// The number of the record's parent when the walk over its name can be
// skipped: the parent is registered (so every part before the last is a
// valid word), the characters around the last '.' cannot join across it,
// and the last part is one word; the walk would then end the same way.
// Else kInvalidNo.
uint32_t ZEVDBMng::KnownParentOf(const std::string& name) const {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return kInvalidNo;
  const auto joins = [](char c) { return !ZEVParser::IsLetterOrDigit(static_cast<unsigned char>(c)); };
  if (joins(name[dot - 1]) || joins(name[dot + 1])) return kInvalidNo;
  const uint32_t parent = GetRecordNo(name.substr(0, dot));
  if (parent == kInvalidNo) return kInvalidNo;
  ZEVParser parser(std::string_view(name).substr(dot + 1));
  parser.ApplyNamePasses();
  const std::vector<ZEVToken>& tokens = parser.Tokens();
  return tokens.size() == 2 && tokens[0].kind == ZEV_TOKEN_WORD && IsNamePart(tokens[0].text) ? parent : kInvalidNo;
}

// Gives the record the lowest free number and lists it in its directory.
uint32_t ZEVDBMng::Register(ZEVDBRecordDirectory* directory, ZEVDBRecord* record) {
  const uint32_t number = TakeFreeNumber();
  names.emplace(record->name, number);
  if (directory) directory->push_back(number);
  if (addedLog) addedLog->push_back(number);
  records[number] = record;
  return number;
}

ZEVDBRecordDirectory* ZEVDBMng::ParentDirectory(uint32_t parent) {
  if (parent == kInvalidNo) return nullptr;
  return static_cast<ZEVDBRecordDirectory*>(GetRecord(parent, ZEV_DBREC_DIRECTORY, true));
}

uint32_t ZEVDBMng::AddRecord(ZEVDBRecord* record) {
  std::unique_ptr<ZEVDBRecord> owned(record);
  const std::string& name = owned->name;
  // The walk reads the name up to a NUL, so a NUL inside would hide the rest.
  if (name.empty() || name.find('\0') != std::string::npos)
    ZEV_THROW(kExcSyntax, "不正なデータレコード名(name=%s)", name.c_str());
  if (names.contains(name)) ZEV_THROW(kExcSyntax, "データレコード名の重複(name=%s)", name.c_str());
  if (outerLimits) CheckOuterRecord(*owned);
  const uint32_t known = KnownParentOf(name);
  if (known != kInvalidNo) {
    ZEVDBRecordDirectory* directory = ParentDirectory(known);
    return Register(directory, owned.release());
  }

  ZEVParser parser(name);
  parser.ApplyNamePasses();
  const std::vector<ZEVToken>& tokens = parser.Tokens();
  std::string path;
  uint32_t parent = kInvalidNo;
  for (size_t i = 0;; i += 2) {
    // A part must be one word of letters, digits and '_'. The join around
    // '_' also takes in the symbols after it ("a_.b", "a_!b" become single
    // words): a '.' would file the record under a parent its name does not
    // have, and any other symbol would not read back from the text.
    const ZEVToken& word = tokens[i];
    if (word.kind != ZEV_TOKEN_WORD || !IsNamePart(word.text))
      ZEV_THROW(kExcSyntax, "不正なデータレコード名(name=%s)", name.c_str());
    if (i > 0) path += '.';
    path += word.text;
    const bool last = tokens[i + 1].kind == ZEV_TOKEN_END;
    const auto known = names.find(path);
    if (known != names.end()) {
      parent = known->second;
    } else {
      ZEVDBRecordDirectory* directory = ParentDirectory(parent);
      if (last) return Register(directory, owned.release());
      parent = Register(directory, new ZEVDBRecordDirectory(path));
    }
    if (tokens[i + 1].text != ".") ZEV_THROW(kExcSyntax, "不正なデータレコード名(name=%s)", name.c_str());
  }
}

ZEVDBRecord* ZEVDBMng::FindRecord(const std::string& name, uint32_t kind, bool mustExist) {
  const auto found = names.find(name);
  if (found == names.end()) {
    if (mustExist) ZEV_THROW(kExcInvalidRecord, "指定したデータレコード名が未登録(rname=%s)", name.c_str());
    return nullptr;
  }
  return GetRecord(found->second, kind, mustExist);
}

ZEVDBRecord* ZEVDBMng::GetRecord(uint32_t number, uint32_t kind, bool mustExist) {
  if (number == kInvalidNo || (number >= records.size() && mustExist))
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  if (number >= records.size() || records[number] == nullptr) return nullptr;
  ZEVDBRecord* record = records[number];
  if (kind != ZEV_DBREC_ANY && kind != record->kind)
    ZEV_THROW(kExcInvalidRecord, "データレコード種別の不一致(no=%d, type=%d, rname=%s)", static_cast<int>(number),
              static_cast<int>(record->kind), record->name.c_str());
  return record;
}

uint32_t ZEVDBMng::GetRecordNo(const std::string& name) const {
  const auto found = names.find(name);
  return found == names.end() ? kInvalidNo : found->second;
}

ZEVDBRecord* ZEVDBMng::AttachRecord(const std::string& name, uint32_t kind) {
  ZEVDBRecord* record = FindRecord(name, kind, true);
  ++record->lockCount;
  return record;
}

void ZEVDBMng::DeleteRecord(const std::string& name, bool force) {
  const uint32_t number = GetRecordNo(name);
  if (number == kInvalidNo) ZEV_THROW(kExcInvalidRecord, "指定したデータレコード名が未登録(rname=%s)", name.c_str());
  RemoveRecord(records[number], force);
}

void ZEVDBMng::DeleteRecordNo(uint32_t number, bool force) {
  if (number >= records.size() || records[number] == nullptr)
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  RemoveRecord(records[number], force);
}

void ZEVDBMng::CheckUnlocked(uint32_t number, const ZEVDBRecord& record, bool force) const {
  if (!force && record.lockCount != 0u)
    ZEV_THROW(kExcInvalidRecord, "データレコードはロック中(no=%d, type=%d, name=%s)", static_cast<int>(number),
              static_cast<int>(record.kind), record.name.c_str());
}

void ZEVDBMng::RemoveRecord(ZEVDBRecord* record, bool force) {
  const uint32_t number = GetRecordNo(record->name);
  if (number == kInvalidNo || records[number] != record)
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  CheckUnlocked(number, *record, force);
  if (record->kind == ZEV_DBREC_DIRECTORY) EmptyDirectory(*static_cast<ZEVDBRecordDirectory*>(record), force);
  const size_t dot = record->name.rfind('.');
  if (dot != std::string::npos) {
    auto* parent =
        static_cast<ZEVDBRecordDirectory*>(FindRecord(record->name.substr(0, dot), ZEV_DBREC_DIRECTORY, true));
    // A number is listed once in its parent; searching from the back makes
    // removing the newest records (a rollback) cheap.
    const auto at = std::find(parent->rbegin(), parent->rend(), number);
    if (at != parent->rend()) parent->erase(std::next(at).base());
  }
  Unregister(number);
}

// Deletes the children first to last. The list is cut once at the end, not
// per child, so a large directory empties in time proportional to its size;
// when a child cannot be deleted, the ones deleted before it leave the list.
void ZEVDBMng::EmptyDirectory(ZEVDBRecordDirectory& directory, bool force) {
  size_t done = 0;
  try {
    for (; done < directory.size(); ++done) DeleteChildTree(directory[done], force);
  } catch (...) {
    directory.erase(directory.begin(), directory.begin() + static_cast<std::ptrdiff_t>(done));
    throw;
  }
  directory.clear();
}

ZEVDBRecord& ZEVDBMng::ChildRecord(uint32_t number) {
  if (number >= records.size() || records[number] == nullptr)
    ZEV_THROW(kExcInvalidRecord, "不正なデータレコード番号(no=%d)", static_cast<int>(number));
  return *records[number];
}

void ZEVDBMng::DeleteChildTree(uint32_t number, bool force) {
  ZEVDBRecord* record = &ChildRecord(number);
  CheckUnlocked(number, *record, force);
  if (record->kind == ZEV_DBREC_DIRECTORY) EmptyDirectory(*static_cast<ZEVDBRecordDirectory*>(record), force);
  Unregister(number);
}

void ZEVDBMng::Unregister(uint32_t number) {
  ZEVDBRecord* record = records[number];
  names.erase(record->name);
  records[number] = nullptr;
  freeNumbers.insert(number);
  delete record;
}

void ZEVDBMng::AddDefine(const std::string& name, int32_t value, bool overwrite) {
  const auto [at, inserted] = defines.emplace(name, value);
  if (inserted) return;
  if (!overwrite) ZEV_THROW(kExcInvalidRecord, "定義名が重複(defname=%s)", name.c_str());
  at->second = value;
}

bool ZEVDBMng::GetDefine(const std::string& name, int32_t& value) const {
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
