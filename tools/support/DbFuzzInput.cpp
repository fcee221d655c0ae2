#include "tools/support/DbFuzzInput.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordString.h"
#include "tools/support/DbTreeCompare.h"

namespace {

std::string Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::string> TopLevelNames(const ZEVDBMng& mng) {
  std::vector<std::string> names;
  for (uint32_t number = 1; number < mng.RecordCount(); ++number) {
    const ZEVDBRecord* record = const_cast<ZEVDBMng&>(mng).GetRecord(number, 0, false);
    if (record && record->name.find('.') == std::string::npos) names.push_back(record->name);
  }
  return names;
}

std::string CheckRestricted(const std::string& input) {
  ZEVDBMng mng(0);
  ZEVDBParseLimits limits{"send"};
  limits.maxRecords = 50;
  limits.maxArrayElements = 20;
  if (mng.ParseOuterFile(input, "", limits, nullptr)) return "";
  for (uint32_t number = 1; number < mng.RecordCount(); ++number) {
    if (mng.GetRecord(number, 0, false)) return "a failed restricted parse left records";
  }
  return "";
}

// Every top-level tree of the manager that can be written reads back equal.
std::string CheckDumps(const std::string& folder, ZEVDBMng& mng) {
  for (const std::string& name : TopLevelNames(mng)) {
    std::string text;
    try {
      text = mng.DumpTextString(name);
    } catch (const ZEVException&) {
      continue;  // refused: it would not read back
    }
    const std::string dump = Write(folder + "/dump.zdb", text);
    ZEVDBMng copy(0);
    try {
      copy.ParseFile(dump, "");
    } catch (const ZEVException& e) {
      return name + ": the written text does not read back: " + e.message;
    }
    const std::string difference = TreeDifference(mng, copy, name);
    if (!difference.empty()) return difference;
  }
  return "";
}

std::string CheckParsed(const std::string& folder, const std::string& input) {
  ZEVDBMng mng(0);
  try {
    mng.ParseFile(input, "");
  } catch (const ZEVException&) {
    return "";
  }
  return CheckDumps(folder, mng);
}

// The lines of the input taken as record names that code adds: whatever
// AddRecord accepts must be written so that it reads back.
std::string CheckAddedNames(const std::string& folder, std::string_view bytes) {
  ZEVDBMng mng(0);
  size_t begin = 0;
  for (int count = 0; begin < bytes.size() && count < 32; ++count) {
    const size_t end = std::min(bytes.find('\n', begin), bytes.size());
    try {
      mng.AddRecord(new ZEVDBRecordString(std::string(bytes.substr(begin, end - begin)), 0, "v"));
    } catch (const ZEVException&) {
    }
    begin = end + 1;
  }
  return CheckDumps(folder, mng);
}

}  // namespace

std::string CheckParserInput(const std::string& folder, std::string_view bytes) {
  const std::string input = Write(folder + "/in.zdb", bytes);
  std::string broken = CheckRestricted(input);
  if (broken.empty()) broken = CheckParsed(folder, input);
  if (broken.empty()) broken = CheckAddedNames(folder, bytes);
  return broken;
}
