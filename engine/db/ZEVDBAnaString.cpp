/*
 * Reads one string statement a token at a time, keeps its text in value, and registers the record
 * once ReadSemicolon has returned.
 */
#include "engine/db/ZEVDBAnaString.h"

#include <utility>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordString.h"

void ZEVDBAnaString::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 0:
      ReadNameOrConst(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      value = ReadWordValue(text, kind);
      return;
    default:
      ReadSemicolon(text);
      // The text is moved, not copied, so value needs Reset before another statement.
      Register(new ZEVDBRecordString(word, flags, std::move(value)));
      state = kDone;
  }
}

size_t ZEVDBAnaString::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
