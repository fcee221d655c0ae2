#pragma once
// The data base manager: every record in a table indexed by record number,
// the names of the records (each record under its directory by its own part
// of the name), the defines of the definition language, the parser, the
// text writer and the binary cache.
//
// Contract:
// - Owns every registered record (AddRecord takes the record even when it
//   raises) and deletes them with itself.
// - A record pointer it returns stays valid until that record, or a
//   directory above it, is deleted (DeleteRecord, RemoveRecord,
//   DeleteRecordNo, a failed restricted parse or cache load taking back what
//   it added) or the manager goes. Nothing else moves or frees a record.
// - Record numbers: the lowest free number first; a deleted record's number
//   is free again at once, so a number names another record after a
//   deletion. Number 0 is the const "_SYSTEM_".
// - Locks: AttachRecord adds 1 to a record's lock count; the holder gives it
//   back (a ZEVDBHandle does so when it goes). An unforced deletion refuses
//   a locked record (-3); a forced one deletes it anyway, and whoever still
//   holds it holds a dangling pointer.
// - Main thread only; it takes no lock.
// - Raises -1 (a lock count past its limits), -3 (a name, number or kind
//   that names no record, a locked record), -4 (a file that cannot be
//   opened, read or written), -5 (a text that breaks the definition
//   language or a restricted parse's limits, a duplicate name) and -6 (a
//   malformed cache file, a record the text writer cannot write).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/db/ZEVDBDefineOrder.h"
#include "engine/db/ZEVDBNameIndex.h"
#include "engine/db/ZEVDBNameScan.h"
#include "engine/db/ZEVDBParseError.h"
#include "engine/db/ZEVDBParseLimits.h"
#include "engine/db/ZEVDBRecord.h"
#include "engine/db/ZEVDBRecordDirectory.h"

class ZEVDBAna;
class ZEVDBLineReader;
struct ZEVToken;

class ZEVDBMng : public ZEVBase {
 public:
  static constexpr uint32_t kInvalidNo = 0xFFFFFFFFu;
  static constexpr uint32_t kMaxNesting = 128;
  // Bounds of a parse of local files: the files one top-level parse opens
  // with its INCLUDEs, and the bytes of one line.
  static constexpr uint32_t kMaxParseFiles = 1024;
  static constexpr size_t kMaxLineBytes = 1u << 20;

  using DefineMap = std::map<std::string, int32_t, ZEVDBDefineOrder>;

  // The single manager of the process, built on first use with the
  // configured run mode.
  static ZEVDBMng& GetInstance();

  // Run mode 0 loads nothing; otherwise "system.zdb" is loaded as "systemdb",
  // and in run mode 2 also "resource.zdb" as "resourcedb". The default is
  // the configured run mode, read once the engine has started.
  static constexpr int32_t kConfiguredRunMode = -1;
  explicit ZEVDBMng(int32_t runMode = kConfiguredRunMode);
  ~ZEVDBMng() override;
  ZEVDBMng(const ZEVDBMng&) = delete;
  ZEVDBMng& operator=(const ZEVDBMng&) = delete;

  // Registers the record made with its full name (the manager owns it from
  // now on, also when this raises) and the missing directories on its way;
  // returns its number.
  uint32_t AddRecord(ZEVDBRecord* record);
  ZEVDBRecord* FindRecord(std::string_view name, uint32_t kind, bool mustExist);
  ZEVDBRecord* GetRecord(uint32_t number, uint32_t kind, bool mustExist);
  // Finds the record (must exist) and adds 1 to its lock count; the holder
  // gives it back by decrementing lockCount, or holds a ZEVDBHandle, which
  // does so when it goes.
  ZEVDBRecord* AttachRecord(std::string_view name, uint32_t kind);
  // Deletes the record and, for a directory, its subtree, depth first.
  void DeleteRecord(std::string_view name, bool force);
  // A forced DeleteRecord of the name when there is a record of it; nothing
  // otherwise (a tree that a run may or may not have made).
  void DeleteTreeIfThere(std::string_view name);
  void RemoveRecord(ZEVDBRecord* record, bool force);
  void DeleteRecordNo(uint32_t number, bool force);
  void AddDefine(const std::string& name, int32_t value, bool overwrite);
  // The define's value, or false when there is none of that name.
  bool GetDefine(std::string_view name, int32_t& value) const;
  const DefineMap& Defines() const { return defines; }
  // Number of the registered record of that name, or kInvalidNo.
  uint32_t GetRecordNo(std::string_view name) const;
  // Size of the record table (free numbers included).
  uint32_t RecordCount() const { return static_cast<uint32_t>(records.size()); }

  // Typed forms of the lookups for records of a known class.
  template <class T>
  T* FindRecordAs(std::string_view name, bool mustExist = true) {
    return static_cast<T*>(FindRecord(name, T::Kind, mustExist));
  }
  template <class T>
  T* AttachRecordAs(std::string_view name) {
    return static_cast<T*>(AttachRecord(name, T::Kind));
  }
  // Makes a record of class T from the arguments, registers it, returns it.
  template <class T, class... A>
  T* NewRecord(A&&... args) {
    T* record = new T(std::forward<A>(args)...);
    AddRecord(record);
    return record;
  }

  // Parses a definition file; its records go under the prefix (none when
  // empty). Raises on any fault of the file.
  void ParseFile(const std::string& file, const std::string& prefix);
  // Parses a file from outside the program under the limits: failures are
  // returned (with everything the parse registered removed again) instead of
  // raised.
  bool ParseOuterFile(const std::string& file, const std::string& prefix, const ZEVDBParseLimits& limits,
                      ZEVDBParseError* error);
  // Where the last failing parse failed: every file of its include chain as
  // given, with its line (0 before the first line), innermost first; empty
  // when the first file could not be opened.
  const std::vector<ZEVDBParsePlace>& ParseFailureChain() const { return failureChain; }

  // Writes the record (a directory with its subtree) as definition text that
  // reads back to the same tree; the file is replaced only when it is whole.
  void DumpText(const std::string& file, const std::string& recordName);
  // The text DumpText writes, as a string.
  std::string DumpTextString(const std::string& recordName);
  void WriteTextRecord(std::string& out, const ZEVDBRecord& record, uint32_t depth);

  // Loads a start-up data base from its binary cache while that is newer than
  // the text, else parses the text and writes the cache.
  void LoadDatabase(const std::string& prefix, const std::string& file);
  void SaveCache(const std::string& cachePath, const std::string& prefix);
  void WriteCacheRecord(std::string& out, const ZEVDBRecord& record);
  void LoadCache(const std::string& cachePath);
  // "_chace\" and the file name with ".zdb" made ".dat" and "\" made "_".
  static std::string CachePath(const std::string& file);

 private:
  friend class ZEVDBAna;
  struct FileParse;
  class ParseScope;
  class CacheReader;

  // Registration. A name is walked part by part from a directory (null: the
  // top level): Resolve follows the parts that exist, filling path with
  // their records, and returns the index of the first missing one; Create
  // makes the rest, directories on the way, then the record for the last
  // part (none: only the directories). Register does both for a record with
  // AddRecord's checks and order: a duplicate, then the restricted parse's
  // limits, then the kinds on the way.
  size_t Resolve(const ZEVDBRecord* start, std::span<const std::string_view> parts,
                 std::vector<ZEVDBRecord*>& path) const;
  uint32_t Create(ZEVDBRecord* at, size_t from, std::span<const std::string_view> parts,
                  std::vector<ZEVDBRecord*>& path, std::unique_ptr<ZEVDBRecord> record);
  uint32_t Register(ZEVDBRecord* start, std::span<const std::string_view> parts, std::vector<ZEVDBRecord*>& path,
                    std::unique_ptr<ZEVDBRecord> record);
  uint32_t Enter(ZEVDBRecord* directory, std::string_view part, ZEVDBRecord* record);
  std::string JoinedName(const ZEVDBRecord* start, std::span<const std::string_view> parts) const;
  [[noreturn]] void KindMismatch(const ZEVDBRecord& record) const;
  // The record of a statement, made with the statement's own name, and the
  // directory a STRUCT ends with: by the parts of the statements' names
  // where each reads as whole parts on its own, else by the full name.
  void RegisterParsed(ZEVDBAna& statement, ZEVDBRecord* record);
  void EnsureParsedDirectory(ZEVDBAna& statement);
  bool PartsOf(ZEVDBAna& statement, ZEVDBRecord*& start, std::vector<ZEVDBAna*>& statements);
  void KeepDirectories(bool prefixWalked, const ZEVDBAna* leftOut);

  void CreateAnalyser(FileParse& parse, int32_t keyword);
  void ParseLine(FileParse& parse, std::string_view line);
  // One token for the statement, which may name a define in a number
  // position, and the outer file's check of its top name.
  void FeedOne(FileParse& parse, ZEVDBAna& analyser, const ZEVToken& token);
  void CheckOuterStatement(FileParse& parse, int32_t keyword) const;
  void CheckOuterTopName(FileParse& parse) const;
  std::string OpenDefinitionFile(const std::string& file, ZEVDBLineReader& reader) const;
  void DestroyAll();
  uint32_t TakeFreeNumber();
  // The registered record of a child number; -3 for any other number.
  ZEVDBRecord& ChildRecord(uint32_t number);
  void EmptyDirectory(ZEVDBRecordDirectory& directory, bool force);
  void CheckUnlocked(const ZEVDBRecord& record, bool force) const;
  void Unregister(ZEVDBRecord& record);
  void RemoveAdded(const std::vector<uint32_t>& added);
  void NoteFailure(const std::string& file, int32_t line) { failureChain.push_back({file, line}); }
  void CheckOuterRecord(const ZEVDBRecord& record, size_t levels, const ZEVDBRecord* start,
                        std::span<const std::string_view> parts);

  std::vector<ZEVDBRecord*> records;
  ZEVDBNameIndex names{records};
  DefineMap defines;
  uint32_t depth = 0;
  std::vector<std::string> paths;

  // Free numbers below the end of the table, lowest first.
  std::set<uint32_t> freeNumbers;
  // While set, every number registered is appended (for rollback).
  std::vector<uint32_t>* addedLog = nullptr;
  // While set, the parse is restricted (see ParseOuterFile), and the parts
  // of its prefix.
  const ZEVDBParseLimits* outerLimits = nullptr;
  size_t outerPrefixLevels = 0;
  // The file being parsed, the files the current top-level parse opened,
  // and the include chain of the last failing parse, innermost first.
  FileParse* currentParse = nullptr;
  uint32_t filesOpened = 0;
  std::vector<ZEVDBParsePlace> failureChain;
  // Reused by the registrations.
  ZEVDBNameScan nameScan;
  std::vector<std::string_view> walkParts;
  std::vector<ZEVDBRecord*> walkPath;
  std::vector<ZEVDBAna*> walkStatements;
};
