/*
 * Builds a number array record from the tokens of one statement, taking one token per call while
 * state tells which is due next. A value waits in accumulator and is stored only when a comma or
 * closing brace ends it.
 */
#include "engine/db/ZEVDBAnaNumberArray.h"

#include <utility>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaNumberArray::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 6:
      ReadNumberPart(text, kind, accumulator);
      return;
    case 9:
      if (ReadBar(text, 6)) return;
      if (text != "," && text != "}") ZEV_ANA_FAIL("\",\" または \"}\" または \"|\" が抜けている", text);
      if (values.empty()) values.reserve(RoomFor(declaredSize));
      // The cast keeps the bits, so 0xFFFFFFFF is stored as -1.
      values.push_back(static_cast<int32_t>(accumulator));
      state = text == "," ? 10 : 11;
      return;
    case 10:
      if (kind == ZEV_TOKEN_NUMBER) {
        accumulator = ToNumber(text);
        state = 9;
      } else if (text == "}") {
        // A brace right after a comma ends the list and adds no value: {5, 7,} holds two.
        state = 11;
      } else {
        ZEV_ANA_FAIL("不正な値 または \"}\" が抜けている", text);
      }
      return;
    case 11:
      // The count has to be taken here, before the next line moves the values away.
      ReadArrayEnd(text, declaredSize, values.size());
      Register(new ZEVDBRecordNumberArray(word, flags, std::move(values)));
      state = kDone;
      return;
    default:
      ReadArrayHead(text, kind, declaredSize);
  }
}

size_t ZEVDBAnaNumberArray::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
