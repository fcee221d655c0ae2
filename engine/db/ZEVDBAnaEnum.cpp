/*
 * Walks the member list and defines a member as soon as the ',' or '}' after it is read.
 * `nextValue` carries the count from one member to the next. States 7 and 9 both end a member,
 * without and with a value of its own.
 */
#include "engine/db/ZEVDBAnaEnum.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaEnum::DefineMember() {
  mng.AddDefine(Name() + "." + member, static_cast<int32_t>(nextValue), false);
  // Later members count on from here: "{A, B = 4, C}" gives 0, 4 and 5.
  ++nextValue;
}

void ZEVDBAnaEnum::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 0:
      ReadName(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      if (text != "{") ZEV_ANA_FAIL("\"{\"が抜けている", text);
      state = 6;
      return;
    // A name is required after '{', so an empty list is refused.
    case 6:
      if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な名前を検出", text);
      member = text;
      state = 7;
      return;
    case 7:
      if (text == "=") {
        // The parts are ORed in, so the running count must be cleared first.
        nextValue = 0;
        state = 8;
        return;
      }
      if (text != "," && text != "}") ZEV_ANA_FAIL("\"=\" または \",\" または \"}\" が抜けている", text);
      DefineMember();
      state = text == "," ? 10 : 11;
      return;
    case 8:
      ReadNumberPart(text, kind, nextValue);
      return;
    case 9:
      if (ReadBar(text, 8)) return;
      if (text != "," && text != "}") ZEV_ANA_FAIL("\",\" または \"}\" または \"|\" が抜けている", text);
      DefineMember();
      state = text == "," ? 10 : 11;
      return;
    // Accepting '}' here is what allows a comma after the last member.
    case 10:
      if (kind == ZEV_TOKEN_WORD) {
        member = text;
        state = 7;
      } else if (text == "}") {
        state = 11;
      } else {
        ZEV_ANA_FAIL("不正な名前 または \"}\" が抜けている", text);
      }
      return;
    default:
      ReadSemicolon(text);
      state = kDone;
  }
}

size_t ZEVDBAnaEnum::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
