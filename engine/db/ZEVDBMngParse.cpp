// The definition-file parser of ZEVDBMng.
#include <memory>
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

// What the parse of one file keeps: its prefix, the open statements
// (innermost last), the block-comment depth and the line counter.
struct ZEVDBMng::FileParse {
  std::string file;
  std::string prefix;
  std::vector<std::unique_ptr<ZEVDBAna>> analysers;
  uint32_t commentDepth = 0;
  int32_t line = 0;
  bool topOpened = false;  // restricted parse: the one top statement was opened
  bool topNamed = false;   // restricted parse: its name was checked
};

namespace {

// Keeps the nesting depth and the path stack of the manager balanced on
// every way out of a parse.
class NestingGuard {
 public:
  NestingGuard(uint32_t& depth_, std::vector<std::string>& paths_)
      : depth(depth_), paths(paths_), pathCount(paths_.size()) {
    ++depth;
  }
  ~NestingGuard() {
    --depth;
    paths.resize(pathCount);
  }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  uint32_t& depth;
  std::vector<std::string>& paths;
  size_t pathCount;
};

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
  NestingGuard guard(depth, paths);
  if (depth == 1) failureChain.clear();
  if (depth >= kMaxNesting) ZEV_THROW(kExcSyntax, "データベースのネストが限界(fname=%s)", file.c_str());
  ZEVDBLineReader reader;
  if (outerLimits) reader.Limit(outerLimits->maxFileBytes, outerLimits->maxLineBytes);
  const std::string resolved = OpenDefinitionFile(file, reader);
  paths.push_back(resolved);

  FileParse parse;
  parse.file = file;
  parse.prefix = prefix;
  std::string line;
  try {
    while (reader.ReadLine(line)) {
      ++parse.line;
      ParseLine(parse, line);
    }
  } catch (const ZEVException&) {
    ZEV_LOG(0, "データベースの解析中にエラーが発生(fname=%s, line=%d)", file.c_str(), parse.line);
    NoteFailure(file, parse.line);
    throw;
  }
  if (!parse.analysers.empty()) {
    NoteFailure(file, parse.line);
    ZEV_THROW(kExcSyntax, "データベースの解析中に不正なEOFを検出(path=%s)", resolved.c_str());
  }
  ZEV_LOG(1, "データベースの解析に成功(path=%s)", resolved.c_str());
}

void ZEVDBMng::ParseLine(FileParse& parse, const std::string& line) {
  ZEVParser parser(line);
  parser.ApplyStatementPasses();
  for (const ZEVToken& token : parser.Tokens()) {
    if (token.kind == ZEV_TOKEN_END || (!token.text.empty() && token.text[0] == '#')) return;
    const int32_t keyword = ZEVDBKeywordIndex(token.text);
    if (keyword == ZEV_KW_COMMENT_START) {
      ++parse.commentDepth;
    } else if (keyword == ZEV_KW_COMMENT_END) {
      if (parse.commentDepth == 0) ZEV_THROW(kExcSyntax, "不正なコメントの記述");
      --parse.commentDepth;
    } else if (parse.commentDepth > 0) {
      continue;
    } else if (keyword >= 0) {
      if (!parse.analysers.empty() && !parse.analysers.back()->AcceptsKeyword())
        ZEV_ANA_FAIL("予約済みの名前を定義", token.text);
      CreateAnalyser(parse, keyword);
    } else {
      if (parse.analysers.empty()) ZEV_ANA_FAIL("不正なキーワードを検出", token.text);
      FeedAnalyser(parse, token.text, token.kind);
    }
  }
}

void ZEVDBMng::FeedAnalyser(FileParse& parse, std::string text, int32_t kind) {
  ZEVDBAna& analyser = *parse.analysers.back();
  if (analyser.WantsValue()) {
    // A define name in a number position: the name itself, then under the
    // file's prefix.
    auto found = defines.find(text);
    if (found == defines.end() && !parse.prefix.empty()) found = defines.find(parse.prefix + "." + text);
    if (found != defines.end()) {
      text = std::to_string(found->second);
      kind = ZEV_TOKEN_NUMBER;
    }
  }
  analyser.Feed(text, kind);
  if (outerLimits && parse.analysers.size() == 1) CheckOuterTopName(parse);
  if (analyser.state == ZEVDBAna::kDone) parse.analysers.pop_back();
}

void ZEVDBMng::CreateAnalyser(FileParse& parse, int32_t keyword) {
  if (outerLimits) CheckOuterStatement(parse, keyword);
  const std::string& prefix = parse.analysers.empty() ? parse.prefix : parse.analysers.back()->name;
  std::unique_ptr<ZEVDBAna> analyser;
  switch (keyword) {
    case ZEV_KW_NUMBER:
      analyser = std::make_unique<ZEVDBAnaNumber>(*this, prefix);
      break;
    case ZEV_KW_STRING:
      analyser = std::make_unique<ZEVDBAnaString>(*this, prefix);
      break;
    case ZEV_KW_NUMBERARRAY:
      analyser = std::make_unique<ZEVDBAnaNumberArray>(*this, prefix);
      break;
    case ZEV_KW_STRINGARRAY:
      analyser = std::make_unique<ZEVDBAnaStringArray>(*this, prefix);
      break;
    case ZEV_KW_STRUCT:
      analyser = std::make_unique<ZEVDBAnaStruct>(*this, prefix);
      break;
    case ZEV_KW_ENUM:
      analyser = std::make_unique<ZEVDBAnaEnum>(*this, prefix);
      break;
    case ZEV_KW_DEFINE:
      analyser = std::make_unique<ZEVDBAnaDefine>(*this, prefix);
      break;
    default:
      analyser = std::make_unique<ZEVDBAnaInclude>(*this, prefix);
      break;
  }
  parse.analysers.push_back(std::move(analyser));
}

// A file from outside may hold one STRUCT at its top and no statement that
// reaches beyond the file: no INCLUDE, DEFINE or ENUM.
void ZEVDBMng::CheckOuterStatement(FileParse& parse, int32_t keyword) const {
  if (keyword == ZEV_KW_INCLUDE || keyword == ZEV_KW_DEFINE || keyword == ZEV_KW_ENUM)
    ZEV_THROW(kExcSyntax, "外部ファイルでは使用できない命令(word=%s)", ZEVDBKeywordText(keyword));
  if (!parse.analysers.empty()) return;
  if (keyword != ZEV_KW_STRUCT || parse.topOpened)
    ZEV_THROW(kExcSyntax, "外部ファイルの構造が不正(word=%s)", ZEVDBKeywordText(keyword));
  parse.topOpened = true;
}

void ZEVDBMng::CheckOuterTopName(FileParse& parse) const {
  const ZEVDBAna& top = *parse.analysers.front();
  if (parse.topNamed || top.state == 0) return;
  parse.topNamed = true;
  const std::string expected = parse.prefix.empty() ? outerLimits->topName : parse.prefix + "." + outerLimits->topName;
  if (top.name != expected) ZEV_THROW(kExcSyntax, "外部ファイルの構造が不正(word=%s)", top.name.c_str());
}

void ZEVDBMng::CheckOuterRecord(const ZEVDBRecord& record) {
  if (addedLog && addedLog->size() >= outerLimits->maxRecords)
    ZEV_THROW(kExcSyntax, "外部ファイルのレコード数が上限を超過(name=%s)", record.name.c_str());
  size_t elements = 0;
  if (record.kind == ZEV_DBREC_NUMBERARRAY) elements = static_cast<const ZEVDBRecordNumberArray&>(record).size();
  if (record.kind == ZEV_DBREC_STRINGARRAY) elements = static_cast<const ZEVDBRecordStringArray&>(record).size();
  if (elements > outerLimits->maxArrayElements)
    ZEV_THROW(kExcSyntax, "外部ファイルの配列が上限を超過(name=%s)", record.name.c_str());
}

bool ZEVDBMng::ParseOuterFile(const std::string& file, const std::string& prefix, const ZEVDBParseLimits& limits,
                              ZEVDBParseError* error) {
  const std::string top = prefix.empty() ? limits.topName : prefix + "." + limits.topName;
  std::vector<uint32_t> added;
  failureChain.clear();
  outerLimits = &limits;
  addedLog = &added;
  bool ok = true;
  try {
    // The tree must be new, so a failure can take away all of it.
    if (names.contains(top)) ZEV_THROW(kExcSyntax, "データレコード名の重複(name=%s)", top.c_str());
    ParseFile(file, prefix);
    if (!names.contains(top)) ZEV_THROW(kExcSyntax, "外部ファイルの構造が不正(word=%s)", top.c_str());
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
