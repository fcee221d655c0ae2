#pragma once
// The keywords of the definition language, by index.
#include <cstdint>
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

namespace zevdb_keywords {

// Up to sixteen bytes as two little-endian words, the rest zero: texts of
// one length are equal exactly when their words are.
struct Packed {
  uint64_t low = 0;
  uint64_t high = 0;
  constexpr bool operator==(const Packed&) const = default;
};

constexpr Packed PackText(std::string_view text) {
  Packed packed;
  for (size_t i = 0; i < text.size(); ++i)
    (i < 8 ? packed.low : packed.high) |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * (i % 8));
  return packed;
}

}  // namespace zevdb_keywords

// The index of the keyword equal to the text, or -1. Recognised by length,
// then compared as two words: every word of a line passes here, so no text
// is compared byte by byte.
inline int32_t ZEVDBKeywordIndex(std::string_view text) {
  using zevdb_keywords::Packed;
  using zevdb_keywords::PackText;
  static constexpr Packed kPacked[] = {PackText("NUMBER"),      PackText("STRING"),  PackText("NUMBERARRAY"),
                                       PackText("STRINGARRAY"), PackText("STRUCT"),  PackText("ENUM"),
                                       PackText("DEFINE"),      PackText("INCLUDE"), PackText("COMMENT_START"),
                                       PackText("COMMENT_END")};
  const size_t size = text.size();
  if (size != 4 && size != 6 && size != 7 && size != 11 && size != 13) return -1;
  const Packed packed = PackText(text);
  const auto is = [&packed](int32_t keyword) { return packed == kPacked[keyword]; };
  switch (size) {
    case 4:
      return is(ZEV_KW_ENUM) ? ZEV_KW_ENUM : -1;
    case 6:
      if (is(ZEV_KW_NUMBER)) return ZEV_KW_NUMBER;
      if (is(ZEV_KW_STRING)) return ZEV_KW_STRING;
      if (is(ZEV_KW_STRUCT)) return ZEV_KW_STRUCT;
      return is(ZEV_KW_DEFINE) ? ZEV_KW_DEFINE : -1;
    case 7:
      return is(ZEV_KW_INCLUDE) ? ZEV_KW_INCLUDE : -1;
    case 11:
      if (is(ZEV_KW_NUMBERARRAY)) return ZEV_KW_NUMBERARRAY;
      if (is(ZEV_KW_STRINGARRAY)) return ZEV_KW_STRINGARRAY;
      return is(ZEV_KW_COMMENT_END) ? ZEV_KW_COMMENT_END : -1;
    case 13:
      return is(ZEV_KW_COMMENT_START) ? ZEV_KW_COMMENT_START : -1;
    default:
      return -1;
  }
}
