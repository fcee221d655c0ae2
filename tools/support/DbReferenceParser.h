#pragma once
// The definition-language parser as the engine had it before its parser was
// rebuilt for speed (a token list of strings joined pass by pass, every
// record registered by its full name), kept to hold the engine's parser to
// the same results: the fuzz target and the tests run both on the same
// input and compare the records, defines and failures; the benchmark times
// both. It registers through the manager's AddRecord and AddDefine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBNameScan.h"
#include "engine/db/ZEVDBParsePlace.h"

namespace dbref {

// Parses the file into the manager as the former ZEVDBMng::ParseFile did,
// raising what it raised; on a failure the include chain, innermost first,
// is left in chain.
void ParseFile(ZEVDBMng& mng, const std::string& file, const std::string& prefix, std::vector<ZEVDBParsePlace>& chain);

// How the former AddRecord read a record name (its tokenizer's passes and
// the walk over the tokens): the verdict, the parts read and the byte of no
// class.
struct NameReading {
  ZEVDBNameScan::Verdict verdict;
  std::vector<std::string> parts;
  unsigned char badChar = 0;
};
NameReading ReadName(std::string_view name);

}  // namespace dbref
