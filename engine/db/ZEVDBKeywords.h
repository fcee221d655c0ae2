#pragma once
// The keywords of the definition language, by index.
#include <cstdint>
#include <cstring>
#include <string_view>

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

const char* ZEVDBKeywordText(int32_t keyword);

// The index of the keyword equal to the text, or -1. Every word of a line
// passes here: recognised by length and first byte, then compared once with
// a compare of fixed length, which the compiler makes a few loads.
inline int32_t ZEVDBKeywordIndex(std::string_view text) {
  const auto is = [&text](std::string_view keyword) {
    return std::memcmp(text.data(), keyword.data(), keyword.size()) == 0;
  };
  switch (text.size()) {
    case 4:
      return is("ENUM") ? ZEV_KW_ENUM : -1;
    case 6:
      switch (text[0]) {
        case 'N':
          return is("NUMBER") ? ZEV_KW_NUMBER : -1;
        case 'S':
          if (is("STRING")) return ZEV_KW_STRING;
          return is("STRUCT") ? ZEV_KW_STRUCT : -1;
        case 'D':
          return is("DEFINE") ? ZEV_KW_DEFINE : -1;
        default:
          return -1;
      }
    case 7:
      return is("INCLUDE") ? ZEV_KW_INCLUDE : -1;
    case 11:
      switch (text[0]) {
        case 'N':
          return is("NUMBERARRAY") ? ZEV_KW_NUMBERARRAY : -1;
        case 'S':
          return is("STRINGARRAY") ? ZEV_KW_STRINGARRAY : -1;
        case 'C':
          return is("COMMENT_END") ? ZEV_KW_COMMENT_END : -1;
        default:
          return -1;
      }
    case 13:
      return is("COMMENT_START") ? ZEV_KW_COMMENT_START : -1;
    default:
      return -1;
  }
}
