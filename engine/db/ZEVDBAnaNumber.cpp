#include "engine/db/ZEVDBAnaNumber.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaNumber::Feed(const std::string& text, int32_t kind) {
  switch (state) {
    case 0:
      ReadNameOrConst(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      if (kind != ZEV_TOKEN_NUMBER) ZEV_ANA_FAIL("不正な値を検出", text);
      value |= ToNumber(text);
      state = 9;
      return;
    default:
      if (text == "|") {
        state = 5;
        return;
      }
      if (text != ";") ZEV_ANA_FAIL("\";\" または \"|\" が抜けている", text);
      mng.AddRecord(new ZEVDBRecordNumber(name, flags, static_cast<int32_t>(value)));
      state = kDone;
  }
}
