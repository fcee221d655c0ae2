#pragma once
// The keywords of the definition language, by index.
#include <cstdint>
#include <string>

enum ZEVDBKeyword : int32_t {
  ZEV_KW_NUMBER = 0,
  ZEV_KW_STRING = 1,
  ZEV_KW_NUMBERARRAY = 2,
  ZEV_KW_STRINGARRAY = 3,
  ZEV_KW_STRUCT = 4,
  ZEV_KW_ENUM = 5,
  ZEV_KW_DEFINE = 6,
  ZEV_KW_INCLUDE = 7,
  ZEV_KW_COMMENT_START = 8,
  ZEV_KW_COMMENT_END = 9,
};

// The index of the keyword equal to the text, or -1.
int32_t ZEVDBKeywordIndex(const std::string& text);
const char* ZEVDBKeywordText(int32_t keyword);
