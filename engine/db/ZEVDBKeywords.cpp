#include "engine/db/ZEVDBKeywords.h"

namespace {
const char* const kKeywords[] = {"NUMBER", "STRING", "NUMBERARRAY", "STRINGARRAY",   "STRUCT",
                                 "ENUM",   "DEFINE", "INCLUDE",     "COMMENT_START", "COMMENT_END"};
}

int32_t ZEVDBKeywordIndex(const std::string& text) {
  for (int32_t i = 0; i < 10; ++i) {
    if (text == kKeywords[i]) return i;
  }
  return -1;
}

const char* ZEVDBKeywordText(int32_t keyword) { return kKeywords[keyword]; }
