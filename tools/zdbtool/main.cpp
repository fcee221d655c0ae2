// zdbtool: checks definition files with the engine's parser, or writes a
// parsed file back with the engine's text writer.
//
//   zdbtool check [--utf8] [--prefix NAME] FILE... [--prefix NAME] FILE...
//       Parses the files in order into one data base, as the game does (so
//       later files see the defines of earlier ones); each --prefix applies
//       to the files after it. Every failure is printed as
//       "FILE(LINE): MESSAGE", where a failure inside an included file
//       names the whole chain, innermost first:
//       "INNER(7) ← included from OUTER(4): MESSAGE". The exit code is 1
//       when any file failed.
//   zdbtool dump [--utf8] [--prefix NAME] FILE
//       Parses the file and writes its records back as definition text to
//       standard output.
//
// Output is code page 932, as the files are; --utf8 converts it for a
// terminal.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "platform/common/Files.h"
#include "platform/common/Text.h"

namespace {

struct Input {
  std::string file;  // code page 932, absolute
  std::string prefix;
};

struct Options {
  bool check = false;
  bool utf8 = false;
  std::vector<Input> inputs;
};

int Usage() {
  std::fputs(
      "usage: zdbtool check [--utf8] [--prefix NAME] FILE...\n"
      "       zdbtool dump [--utf8] [--prefix NAME] FILE\n",
      stderr);
  return 2;
}

// The engine's start-up may change the current folder, so names are made
// absolute first.
std::string Absolute(const char* arg) {
  const std::string name = plat::Utf8ToCp932(arg);
  return name.starts_with("/") ? name : plat::CurrentDir() + "/" + name;
}

bool ReadOptions(int argc, char** argv, Options& options) {
  if (argc < 3) return false;
  const std::string command = argv[1];
  if (command != "check" && command != "dump") return false;
  options.check = command == "check";
  std::string prefix;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--utf8") == 0) {
      options.utf8 = true;
    } else if (std::strcmp(argv[i], "--prefix") == 0) {
      if (++i == argc) return false;
      prefix = argv[i];
    } else {
      options.inputs.push_back({Absolute(argv[i]), prefix});
    }
  }
  return !options.inputs.empty() && (options.check || options.inputs.size() == 1);
}

void Print(std::FILE* out, const std::string& text, bool utf8) {
  const std::string shown = utf8 ? plat::Cp932ToUtf8(text) : text;
  std::fwrite(shown.data(), 1, shown.size(), out);
}

bool ParseOne(ZEVDBMng& mng, const Input& input, bool utf8) {
  try {
    mng.ParseFile(input.file, input.prefix);
    return true;
  } catch (const ZEVException& e) {
    std::vector<ZEVDBParsePlace> chain = mng.ParseFailureChain();
    if (chain.empty()) chain.push_back({input.file, 0});
    std::string where;
    for (const ZEVDBParsePlace& place : chain) {
      if (!where.empty()) where += " ← included from ";
      where += place.file + "(" + std::to_string(place.line) + ")";
    }
    Print(stderr, where + ": " + e.message + "\n", utf8);
    return false;
  }
}

// Writes every top-level record the parse made.
void DumpAll(ZEVDBMng& mng, const Input& input, bool utf8) {
  if (!input.prefix.empty()) {
    Print(stdout, mng.DumpTextString(input.prefix), utf8);
    return;
  }
  for (uint32_t number = 1;; ++number) {
    ZEVDBRecord* record = mng.GetRecord(number, 0, false);
    if (!record && number >= mng.RecordCount()) return;
    if (record && !record->Parent()) Print(stdout, mng.DumpTextString(record->FullName()), utf8);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) return Usage();
  try {
    ZEVDBMng mng(0);
    bool ok = true;
    for (const Input& input : options.inputs) ok = ParseOne(mng, input, options.utf8) && ok;
    if (ok && !options.check) DumpAll(mng, options.inputs.front(), options.utf8);
    return ok ? 0 : 1;
  } catch (const ZEVException& e) {
    Print(stderr, std::string("zdbtool: ") + e.message + "\n", options.utf8);
    return 1;
  }
}
