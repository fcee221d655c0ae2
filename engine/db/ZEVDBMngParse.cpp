// The definition-file parser of ZEVDBMng.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVPath.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBAnaDefine.h"
#include "engine/db/ZEVDBAnaEnum.h"
#include "engine/db/ZEVDBAnaInclude.h"
#include "engine/db/ZEVDBAnaNumber.h"
#include "engine/db/ZEVDBAnaNumberArray.h"
#include "engine/db/ZEVDBAnaString.h"
#include "engine/db/ZEVDBAnaStringArray.h"
#include "engine/db/ZEVDBAnaStruct.h"
#include "engine/db/ZEVDBKeywords.h"
#include "engine/db/ZEVDBLineReader.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "engine/db/ZEVParser.h"

namespace {

// Room for an analyser of any statement, and the one made in it.
constexpr size_t kAnalyserSize =
    std::max({sizeof(ZEVDBAnaNumber), sizeof(ZEVDBAnaString), sizeof(ZEVDBAnaNumberArray), sizeof(ZEVDBAnaStringArray),
              sizeof(ZEVDBAnaStruct), sizeof(ZEVDBAnaEnum), sizeof(ZEVDBAnaDefine), sizeof(ZEVDBAnaInclude)});
struct AnalyserRoom {
  alignas(std::max_align_t) std::byte bytes[kAnalyserSize];
  ZEVDBAna* analyser = nullptr;
};
// The rooms of one level of nesting, one for each keyword that opens a
// statement.
struct LevelRooms {
  AnalyserRoom byKeyword[ZEV_KW_INCLUDE + 1];
};

}  // namespace

// What the parse of one file keeps: the file as given and its prefix, the
// line's tokens, the open statements (innermost last), the block-comment
// depth and the line counter.
struct ZEVDBMng::FileParse {
  FileParse(const std::string& file_, const std::string& prefix_) : file(file_), prefix(prefix_) {}
  ~FileParse() {
    for (const auto& level : levels)
      for (const AnalyserRoom& room : level->byKeyword)
        if (room.analyser) room.analyser->~ZEVDBAna();
  }
  FileParse(const FileParse&) = delete;
  FileParse& operator=(const FileParse&) = delete;

  // The room of the next statement to open: one for each level of nesting
  // and keyword, kept for the whole file with the analyser made in it, which
  // serves again (reset) for every later statement there; so a statement
  // mostly costs no allocation and no construction, however the keywords
  // alternate.
  AnalyserRoom& NextRoom(int32_t keyword) {
    if (levels.size() == analysers.size()) levels.push_back(std::make_unique<LevelRooms>());
    return levels[analysers.size()]->byKeyword[keyword];
  }
  void Close() { analysers.pop_back(); }

  const std::string& file;
  const std::string& prefix;
  ZEVParser parser;
  std::vector<ZEVDBAna*> analysers;
  std::vector<std::unique_ptr<LevelRooms>> levels;
  uint32_t commentDepth = 0;
  int32_t commentLine = 0;  // where the outermost open block comment began
  int32_t line = 0;
  bool topOpened = false;  // restricted parse: the one top statement was opened
  bool topNamed = false;   // restricted parse: its name was checked
  // The prefix as the first parts of the records' names: whether it reads
  // as whole parts (-1 not known yet), and its directory once registered.
  int8_t prefixPlain = -1;
  ZEVDBRecord* prefixDirectory = nullptr;
};

// Keeps the nesting depth, the path stack and the file being parsed
// balanced on every way out of a parse.
class ZEVDBMng::ParseScope {
 public:
  ParseScope(ZEVDBMng& mng_, FileParse& parse) : mng(mng_), pathCount(mng_.paths.size()), enclosing(mng_.currentParse) {
    ++mng.depth;
    mng.currentParse = &parse;
  }
  ~ParseScope() {
    --mng.depth;
    mng.paths.resize(pathCount);
    mng.currentParse = enclosing;
  }
  ParseScope(const ParseScope&) = delete;
  ParseScope& operator=(const ParseScope&) = delete;

 private:
  ZEVDBMng& mng;
  size_t pathCount;
  FileParse* enclosing;
};

namespace {

// Appends the parts of a plain piece, which are split by single dots.
void SplitParts(std::string_view piece, std::vector<std::string_view>& parts) {
  for (size_t begin = 0;;) {
    const size_t dot = piece.find('.', begin);
    parts.push_back(piece.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
    if (dot == std::string_view::npos) return;
    begin = dot + 1;
  }
}

}  // namespace

std::string ZEVDBMng::OpenDefinitionFile(const std::string& file, ZEVDBLineReader& reader) const {
  std::vector<std::string> candidates;
  if (!paths.empty()) {
    ZEVPath beside(paths.back());
    beside.AddToDir(file);
    candidates.push_back(beside.path);
  }
  candidates.push_back(file);
  if (!outerLimits) {
    ZEVPath root(RootDirectory);
    root.Add(file);
    candidates.push_back(root.path);
  }
  for (const std::string& path : candidates) {
    if (reader.Open(path)) return path;
  }
  ZEV_THROW(kExcFileFailed, "データベースのファイルオープンエラー(fname=%s)", file.c_str());
}

void ZEVDBMng::ParseFile(const std::string& file, const std::string& prefix) {
  FileParse parse(file, prefix);
  ParseScope scope(*this, parse);
  if (depth == 1) {
    failureChain.clear();
    filesOpened = 0;
  }
  if (depth >= kMaxNesting) ZEV_THROW(kExcSyntax, "データベースのネストが限界(fname=%s)", file.c_str());
  if (++filesOpened > kMaxParseFiles)
    ZEV_THROW(kExcSyntax, "データベースのファイル数が上限を超過(count=%d, fname=%s)", static_cast<int>(kMaxParseFiles),
              file.c_str());
  ZEVDBLineReader reader;
  if (outerLimits)
    reader.Limit(outerLimits->maxFileBytes, outerLimits->maxLineBytes);
  else
    reader.Limit(ZEVDBLineReader::kUnlimited, kMaxLineBytes);
  const std::string resolved = OpenDefinitionFile(file, reader);
  paths.push_back(resolved);

  std::string_view line;
  try {
    while (reader.ReadLine(line)) {
      parse.line = reader.LineNumber();
      ParseLine(parse, line);
    }
  } catch (const ZEVException&) {
    parse.line = reader.LineNumber();
    ZEV_LOG(0, "データベースの解析中にエラーが発生(fname=%s, line=%d)", file.c_str(), parse.line);
    NoteFailure(file, parse.line);
    throw;
  }
  if (parse.commentDepth > 0) {
    NoteFailure(file, parse.commentLine);
    ZEV_THROW(kExcSyntax, "コメントが閉じられていない(line=%d)", parse.commentLine);
  }
  if (!parse.analysers.empty()) {
    NoteFailure(file, parse.line);
    ZEV_THROW(kExcSyntax, "データベースの解析中に不正なEOFを検出(path=%s)", resolved.c_str());
  }
  ZEV_LOG(1, "データベースの解析に成功(path=%s)", resolved.c_str());
}

void ZEVDBMng::ParseLine(FileParse& parse, std::string_view line) {
  parse.parser.Tokenize(line);
  const std::span<const ZEVToken> tokens = parse.parser.Tokens();
  for (size_t i = 0; i < tokens.size(); ++i) {
    const ZEVToken& token = tokens[i];
    if (token.kind == ZEV_TOKEN_END || token.text.starts_with('#')) return;
    if (token.keyword < 0 && parse.commentDepth == 0) {
      if (parse.analysers.empty()) ZEV_ANA_FAIL("不正なキーワードを検出", token.text);
      ZEVDBAna& analyser = *parse.analysers.back();
      // Without defines to look up or an outer file's checks, the statement
      // takes its tokens in runs.
      if (defines.empty() && !outerLimits)
        i += analyser.FeedRun(tokens.subspan(i)) - 1;
      else
        FeedOne(parse, analyser, token);
      if (analyser.state == ZEVDBAna::kDone) parse.Close();
    } else if (token.keyword == ZEV_KW_COMMENT_START) {
      if (parse.commentDepth++ == 0) parse.commentLine = parse.line;
    } else if (token.keyword == ZEV_KW_COMMENT_END) {
      if (parse.commentDepth == 0) ZEV_THROW(kExcSyntax, "不正なコメントの記述");
      --parse.commentDepth;
    } else if (parse.commentDepth == 0) {
      if (!parse.analysers.empty() && !parse.analysers.back()->AcceptsKeyword())
        ZEV_ANA_FAIL("予約済みの名前を定義", token.text);
      CreateAnalyser(parse, token.keyword);
    }
  }
}

void ZEVDBMng::FeedOne(FileParse& parse, ZEVDBAna& analyser, const ZEVToken& token) {
  std::string_view text = token.text;
  int32_t kind = token.kind;
  char digits[16];
  if (!defines.empty() && analyser.WantsValue()) {
    // A define name in a number position: the name itself, then under the
    // file's prefix.
    auto found = defines.find(text);
    if (found == defines.end() && !parse.prefix.empty())
      found = defines.find(ZEVDBDefineOrder::Joined{parse.prefix, text});
    if (found != defines.end()) {
      const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, found->second);
      text = std::string_view(digits, static_cast<size_t>(written.ptr - digits));
      kind = ZEV_TOKEN_NUMBER;
    }
  }
  analyser.Feed(text, kind);
  if (outerLimits && parse.analysers.size() == 1) CheckOuterTopName(parse);
}

void ZEVDBMng::CreateAnalyser(FileParse& parse, int32_t keyword) {
  if (outerLimits) CheckOuterStatement(parse, keyword);
  ZEVDBAna* enclosing = parse.analysers.empty() ? nullptr : parse.analysers.back();
  AnalyserRoom& room = parse.NextRoom(keyword);
  // Statements below the top are opened only in a STRUCT, the one of the
  // level above, so the analyser made in a room keeps its enclosing one.
  if (room.analyser && room.analyser->enclosing == enclosing) {
    room.analyser->Reset();
    parse.analysers.push_back(room.analyser);
    return;
  }
  if (room.analyser) room.analyser->~ZEVDBAna();
  room.analyser = nullptr;
  void* at = room.bytes;
  ZEVDBAna* analyser = nullptr;
  switch (keyword) {
    case ZEV_KW_NUMBER:
      analyser = new (at) ZEVDBAnaNumber(*this, parse.prefix, enclosing);
      break;
    case ZEV_KW_STRING:
      analyser = new (at) ZEVDBAnaString(*this, parse.prefix, enclosing);
      break;
    case ZEV_KW_NUMBERARRAY:
      analyser = new (at) ZEVDBAnaNumberArray(*this, parse.prefix, enclosing);
      break;
    case ZEV_KW_STRINGARRAY:
      analyser = new (at) ZEVDBAnaStringArray(*this, parse.prefix, enclosing);
      break;
    case ZEV_KW_STRUCT:
      analyser = new (at) ZEVDBAnaStruct(*this, parse.prefix, enclosing);
      break;
    case ZEV_KW_ENUM:
      analyser = new (at) ZEVDBAnaEnum(*this, parse.prefix, enclosing);
      break;
    case ZEV_KW_DEFINE:
      analyser = new (at) ZEVDBAnaDefine(*this, parse.prefix, enclosing);
      break;
    default:
      analyser = new (at) ZEVDBAnaInclude(*this, parse.prefix, enclosing);
      break;
  }
  room.analyser = analyser;
  parse.analysers.push_back(analyser);
}

// The parts of the statement's record name from the deepest directory
// known (start; null for the top level): the prefix unless a statement's
// directory is known, then the names of the statements down to this one.
// The statements whose names were taken are listed outermost last. False
// when one of those pieces is not plain, so only the full name tells how
// AddRecord reads it.
bool ZEVDBMng::PartsOf(ZEVDBAna& statement, ZEVDBRecord*& start, std::vector<ZEVDBAna*>& statements) {
  FileParse& parse = *currentParse;
  statements.clear();
  walkParts.clear();
  start = nullptr;
  bool fromPrefix = true;
  for (ZEVDBAna* at = &statement; at; at = at->enclosing) {
    if (at != &statement && at->directory) {
      start = at->directory;
      fromPrefix = false;
      break;
    }
    if (!at->named) continue;
    if (at->plainName < 0) at->plainName = nameScan.IsPlainPiece(at->word);
    if (!at->plainName) return false;
    statements.push_back(at);
  }
  if (fromPrefix && !parse.prefix.empty()) {
    if (parse.prefixDirectory) {
      start = parse.prefixDirectory;
    } else {
      if (parse.prefixPlain < 0) parse.prefixPlain = nameScan.IsPlainPiece(parse.prefix);
      if (!parse.prefixPlain) return false;
      SplitParts(parse.prefix, walkParts);
    }
  }
  for (auto it = statements.rbegin(); it != statements.rend(); ++it) SplitParts((*it)->word, walkParts);
  return true;
}

void ZEVDBMng::RegisterParsed(ZEVDBAna& statement, ZEVDBRecord* record) {
  std::unique_ptr<ZEVDBRecord> owned(record);
  // Most statements: one plain part in a STRUCT whose directory is known.
  ZEVDBAna* enclosing = statement.enclosing;
  if (enclosing && enclosing->directory && statement.word.find('.') == std::string::npos) {
    if (statement.plainName < 0) statement.plainName = nameScan.IsPlainPiece(statement.word);
    if (statement.plainName) {
      const std::string_view part[] = {statement.word};
      Register(enclosing->directory, part, walkPath, std::move(owned));
      return;
    }
  }
  ZEVDBRecord* start = nullptr;
  if (!PartsOf(statement, start, walkStatements)) {
    owned->name = statement.Name();
    AddRecord(owned.release());
    return;
  }
  const bool prefixWalked = !start && !currentParse->prefix.empty();
  Register(start, walkParts, walkPath, std::move(owned));
  KeepDirectories(prefixWalked, &statement);
}

// After a registration by parts: the directories of the statements whose
// names were walked (but the one left out) and of the prefix are known now,
// for the statements that follow.
void ZEVDBMng::KeepDirectories(bool prefixWalked, const ZEVDBAna* leftOut) {
  size_t end = walkParts.size();
  for (ZEVDBAna* named : walkStatements) {
    if (named != leftOut) named->directory = walkPath[end - 1];
    end -= static_cast<size_t>(std::count(named->word.begin(), named->word.end(), '.')) + 1;
  }
  if (prefixWalked) currentParse->prefixDirectory = walkPath[end - 1];
}

void ZEVDBMng::EnsureParsedDirectory(ZEVDBAna& statement) {
  if (statement.directory) return;
  ZEVDBRecord* start = nullptr;
  if (!PartsOf(statement, start, walkStatements)) {
    const std::string name = statement.Name();
    if (!FindRecord(name, ZEV_DBREC_DIRECTORY, false)) AddRecord(new ZEVDBRecordDirectory(name));
    return;
  }
  const bool prefixWalked = !start && !currentParse->prefix.empty();
  if (Resolve(start, walkParts, walkPath) == walkParts.size()) {
    if (walkPath.back()->kind != ZEV_DBREC_DIRECTORY) KindMismatch(*walkPath.back());
  } else {
    Register(start, walkParts, walkPath, std::make_unique<ZEVDBRecordDirectory>(statement.word));
  }
  KeepDirectories(prefixWalked, nullptr);
}

// A file from outside may hold one STRUCT at its top and no statement that
// reaches beyond the file: no INCLUDE, DEFINE or ENUM; and its statements
// nest no deeper than the limit.
void ZEVDBMng::CheckOuterStatement(FileParse& parse, int32_t keyword) const {
  if (keyword == ZEV_KW_INCLUDE || keyword == ZEV_KW_DEFINE || keyword == ZEV_KW_ENUM)
    ZEV_THROW(kExcSyntax, "外部ファイルでは使用できない命令(word=%s)", ZEVDBKeywordText(keyword));
  if (parse.analysers.empty()) {
    if (keyword != ZEV_KW_STRUCT || parse.topOpened)
      ZEV_THROW(kExcSyntax, "外部ファイルの構造が不正(word=%s)", ZEVDBKeywordText(keyword));
    parse.topOpened = true;
  } else if (parse.analysers.size() >= outerLimits->maxDepth) {
    ZEV_THROW(kExcSyntax, "外部ファイルの階層が上限を超過(name=%s)", parse.analysers.back()->Name().c_str());
  }
}

void ZEVDBMng::CheckOuterTopName(FileParse& parse) const {
  const ZEVDBAna& top = *parse.analysers.front();
  if (parse.topNamed || top.state == 0) return;
  parse.topNamed = true;
  const std::string expected = parse.prefix.empty() ? outerLimits->topName : parse.prefix + "." + outerLimits->topName;
  const std::string name = top.Name();
  if (name != expected) ZEV_THROW(kExcSyntax, "外部ファイルの構造が不正(word=%s)", name.c_str());
}

// The record about to be registered at the given number of levels, its name
// given by its parts below start.
void ZEVDBMng::CheckOuterRecord(const ZEVDBRecord& record, size_t levels, const ZEVDBRecord* start,
                                std::span<const std::string_view> parts) {
  if (addedLog && addedLog->size() >= outerLimits->maxRecords)
    ZEV_THROW(kExcSyntax, "外部ファイルのレコード数が上限を超過(name=%s)", JoinedName(start, parts).c_str());
  size_t elements = 0;
  if (record.kind == ZEV_DBREC_NUMBERARRAY) elements = static_cast<const ZEVDBRecordNumberArray&>(record).size();
  if (record.kind == ZEV_DBREC_STRINGARRAY) elements = static_cast<const ZEVDBRecordStringArray&>(record).size();
  if (elements > outerLimits->maxArrayElements)
    ZEV_THROW(kExcSyntax, "外部ファイルの配列が上限を超過(name=%s)", JoinedName(start, parts).c_str());
  if (levels > outerPrefixLevels + outerLimits->maxDepth)
    ZEV_THROW(kExcSyntax, "外部ファイルの階層が上限を超過(name=%s)", JoinedName(start, parts).c_str());
}

bool ZEVDBMng::ParseOuterFile(const std::string& file, const std::string& prefix, const ZEVDBParseLimits& limits,
                              ZEVDBParseError* error) {
  const std::string top = prefix.empty() ? limits.topName : prefix + "." + limits.topName;
  std::vector<uint32_t> added;
  failureChain.clear();
  outerLimits = &limits;
  outerPrefixLevels = prefix.empty() ? 0 : static_cast<size_t>(std::count(prefix.begin(), prefix.end(), '.')) + 1;
  addedLog = &added;
  bool ok = true;
  try {
    // The tree must be new, so a failure can take away all of it.
    if (GetRecordNo(top) != kInvalidNo) ZEV_THROW(kExcSyntax, "データレコード名の重複(name=%s)", top.c_str());
    ParseFile(file, prefix);
    if (GetRecordNo(top) == kInvalidNo) ZEV_THROW(kExcSyntax, "外部ファイルの構造が不正(word=%s)", top.c_str());
  } catch (const ZEVException& e) {
    ok = false;
    if (error) {
      const ZEVDBParsePlace innermost = failureChain.empty() ? ZEVDBParsePlace{file, 0} : failureChain.front();
      *error = {e.code, e.message, innermost.file, innermost.line, failureChain};
    }
  }
  outerLimits = nullptr;
  addedLog = nullptr;
  if (!ok) RemoveAdded(added);
  return ok;
}
