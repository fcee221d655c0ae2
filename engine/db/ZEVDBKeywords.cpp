/*
 * Gives a keyword's text from a table in ZEVDBKeyword order; the index must be 0 to 9.
 */
#include "engine/db/ZEVDBKeywords.h"

const char* ZEVDBKeywordText(int32_t keyword) {
  static const char* const kKeywords[] = {"NUMBER", "STRING", "NUMBERARRAY", "STRINGARRAY",   "STRUCT",
                                          "ENUM",   "DEFINE", "INCLUDE",     "COMMENT_START", "COMMENT_END"};
  return kKeywords[keyword];
}
