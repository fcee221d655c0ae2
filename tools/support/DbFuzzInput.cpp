#include "tools/support/DbFuzzInput.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBNameScan.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBTextCheck.h"
#include "tools/support/DbReferenceParser.h"
#include "tools/support/DbTreeCompare.h"

namespace {

std::string Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::string> TopLevelNames(ZEVDBMng& mng) {
  std::vector<std::string> names;
  for (uint32_t number = 1; number < mng.RecordCount(); ++number) {
    const ZEVDBRecord* record = mng.GetRecord(number, 0, false);
    if (record && !record->Parent()) names.push_back(record->FullName());
  }
  return names;
}

// The failure of a call as its code and message, "" when it raised nothing.
template <class F>
std::string FailureOf(F&& call) {
  try {
    call();
  } catch (const ZEVException& e) {
    return std::to_string(e.code) + " " + e.message;
  }
  return "";
}

std::string CheckRestricted(const std::string& input) {
  ZEVDBMng mng(0);
  ZEVDBParseLimits limits{"send"};
  limits.maxRecords = 50;
  limits.maxArrayElements = 20;
  limits.maxDepth = 4;
  if (mng.ParseOuterFile(input, "", limits, nullptr)) return "";
  for (uint32_t number = 1; number < mng.RecordCount(); ++number) {
    if (mng.GetRecord(number, 0, false)) return "a failed restricted parse left records";
  }
  return "";
}

// Every top-level tree is written and reads back equal; with mayRefuse, a
// tree the writer refuses is passed over.
std::string CheckDumps(const std::string& folder, ZEVDBMng& mng, bool mayRefuse) {
  for (const std::string& name : TopLevelNames(mng)) {
    std::string text;
    const std::string refused = FailureOf([&] { text = mng.DumpTextString(name); });
    if (!refused.empty()) {
      if (mayRefuse) continue;
      return name + ": parsed but not written: " + refused;
    }
    const std::string dump = Write(folder + "/dump.zdb", text);
    ZEVDBMng copy(0);
    const std::string failure = FailureOf([&] { copy.ParseFile(dump, ""); });
    if (!failure.empty()) return name + ": the written text does not read back: " + failure;
    const std::string difference = TreeDifference(mng, copy, name);
    if (!difference.empty()) return difference;
  }
  return "";
}

// The engine's parse against the former one, then the written trees.
std::string CheckParsed(const std::string& folder, const std::string& input, std::string_view bytes) {
  ZEVDBMng mng(0);
  ZEVDBMng former(0);
  const std::string failure = FailureOf([&] { mng.ParseFile(input, ""); });
  std::vector<ZEVDBParsePlace> formerChain;
  const std::string formerFailure = FailureOf([&] { dbref::ParseFile(former, input, "", formerChain); });
  // What the engine refuses and the former parser let pass.
  if (failure.ends_with("(chr=00)") && bytes.find('\0') != std::string_view::npos) return "";
  // A block comment open at the end is refused before a statement open there.
  const bool unclosedComment = failure.find("コメントが閉じられていない") != std::string::npos;
  const bool formerAtEnd = formerFailure.empty() || formerFailure.find("不正なEOFを検出") != std::string::npos;
  if (unclosedComment ? !formerAtEnd : failure != formerFailure)
    return "the parsers disagree: \"" + failure + "\" against \"" + formerFailure + "\"";
  if (!unclosedComment && !failure.empty() && mng.ParseFailureChain().size() != formerChain.size())
    return "the include chains differ";
  const std::string difference = StateDifference(mng, former);
  if (!difference.empty()) return "the parsers left different records: " + difference;
  return failure.empty() ? CheckDumps(folder, mng, false) : "";
}

// The lines of the input taken as record names that code adds: they read
// as the former AddRecord read them, and whatever AddRecord accepts and the
// writer takes reads back.
std::string CheckAddedNames(const std::string& folder, std::string_view bytes) {
  ZEVDBMng mng(0);
  ZEVDBNameScan scan;
  size_t begin = 0;
  for (int count = 0; begin < bytes.size() && count < 32; ++count) {
    const size_t end = std::min(bytes.find('\n', begin), bytes.size());
    const std::string name(bytes.substr(begin, end - begin));
    begin = end + 1;
    const dbref::NameReading former = dbref::ReadName(name);
    const ZEVDBNameScan::Verdict verdict = scan.Scan(name);
    std::vector<std::string> parts(scan.Parts().begin(), scan.Parts().end());
    if (verdict != former.verdict ||
        (verdict == ZEVDBNameScan::kBadChar ? scan.BadChar() != former.badChar : parts != former.parts))
      return "the name readings differ: " + name;
    FailureOf([&] { mng.AddRecord(new ZEVDBRecordString(name, 0, "v")); });
  }
  return CheckDumps(folder, mng, true);
}

// The input as a text: the writer takes it exactly when it reads back.
std::string CheckText(const std::string& folder, std::string_view bytes) {
  const std::string text(bytes.substr(0, 256));
  ZEVDBMng mng(0);
  const std::string file = Write(folder + "/text.zdb", "STRING t = \"" + text + "\";\r\n");
  FailureOf([&] { mng.ParseFile(file, ""); });
  const auto* read = static_cast<const ZEVDBRecordString*>(mng.FindRecord("t", 0, false));
  const bool readsBack = read && read->kind == ZEV_DBREC_STRING && static_cast<const std::string&>(*read) == text;
  return readsBack == ZEVDBTextReadsBack(text) ? "" : "the writer's text check is wrong for: " + text;
}

}  // namespace

std::string CheckParserInput(const std::string& folder, std::string_view bytes) {
  const std::string input = Write(folder + "/in.zdb", bytes);
  std::string broken = CheckRestricted(input);
  if (broken.empty()) broken = CheckParsed(folder, input, bytes);
  if (broken.empty()) broken = CheckAddedNames(folder, bytes);
  if (broken.empty()) broken = CheckText(folder, bytes);
  return broken;
}
