/*
 * Collects a name, an optional const and ORed number parts, then registers a record at the ';'.
 */
#include "engine/db/ZEVDBAnaNumber.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"

void ZEVDBAnaNumber::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 0:
      ReadNameOrConst(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      ReadNumberPart(text, kind, value);
      return;
    default:
      if (ReadBar(text, 5)) return;
      if (text != ";") ZEV_ANA_FAIL("\";\" または \"|\" が抜けている", text);
      // The record gets only the statement's own name; Register passes on its place. The cast
      // turns 0xFFFFFFFF into -1.
      Register(new ZEVDBRecordNumber(word, flags, static_cast<int32_t>(value)));
      state = kDone;
  }
}

size_t ZEVDBAnaNumber::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
