/*
 * Gathers a constant over calls of Feed and hands it to the manager at the ';'.
 */
#include "engine/db/ZEVDBAnaDefine.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaDefine::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 0:
      if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な名前を検出", text);
      // Kept apart from `word`, so `named` stays false and Name() gives only the path around the
      // statement.
      defineName = text;
      state = 1;
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      ReadNumberPart(text, kind, value);
      return;
    default:
      // '|' returns to state 5 with `value` kept, so "1 | 4" defines 5.
      if (ReadBar(text, 5)) return;
      if (text != ";") ZEV_ANA_FAIL("\";\" または \"|\" が抜けている", text);
      // The full name must be new; the bare name always holds the latest value.
      mng.AddDefine(Name() + "." + defineName, static_cast<int32_t>(value), false);
      mng.AddDefine(defineName, static_cast<int32_t>(value), true);
      state = kDone;
  }
}

size_t ZEVDBAnaDefine::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
