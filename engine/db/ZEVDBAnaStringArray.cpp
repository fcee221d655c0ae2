/*
 * Collects the texts of one string array statement, a token per call, and registers them as one
 * record after the closing semicolon. Unlike a number, a text is complete in one token, so it is
 * stored at once and the separator only picks the next state.
 */
#include "engine/db/ZEVDBAnaStringArray.h"

#include <utility>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaStringArray::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 6:
      values.reserve(RoomFor(declaredSize));
      values.emplace_back(ReadWordValue(text, kind));
      return;
    case 9:
      if (text != "," && text != "}") ZEV_ANA_FAIL("\",\" または \"}\" が抜けている", text);
      state = text == "," ? 10 : 11;
      return;
    case 10:
      if (kind == ZEV_TOKEN_WORD) {
        values.emplace_back(text);
        state = 9;
      } else if (text == "}") {
        // This accepts a trailing comma: {a, b,} gives two texts.
        state = 11;
      } else {
        ZEV_ANA_FAIL("不正な値 または \"}\" が抜けている", text);
      }
      return;
    case 11:
      ReadArrayEnd(text, declaredSize, values.size());
      Register(new ZEVDBRecordStringArray(word, flags, std::move(values)));
      state = kDone;
      return;
    default:
      ReadArrayHead(text, kind, declaredSize);
  }
}

size_t ZEVDBAnaStringArray::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
